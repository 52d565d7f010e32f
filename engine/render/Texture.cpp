/*
 * Keeps the sampling settings and the GL texture number that concrete textures share. The setters
 * touch no GL state; they only mark sampling as dirty, and a subclass calls ApplySampling later
 * with its texture bound.
 */
#include "engine/render/Texture.h"

#include <glad/gl.h>

#include "engine/render/GlState.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}

Texture::~Texture() = default;

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == filterMode_) return;
    filterMode_ = mode;
    samplingDirty_ = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == wrapMode_) return;
    wrapMode_ = mode;
    samplingDirty_ = true;
}

void Texture::ApplySampling(bool mipmaps) {
    if (!samplingDirty_) return;
    const bool linear = filterMode_ == FilterMode::Bilinear;
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    // Mipmap filters are chosen only when levels exist, since a texture without them would be
    // incomplete under such a filter.
    if (mipmaps) minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = wrapMode_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplingDirty_ = false;
}

void Texture::DeleteGlTexture() {
    if (texture_ != 0 && CanDeleteGpu()) {
        GLuint t = texture_;
        GlState::ForgetTexture(t);
        glDeleteTextures(1, &t);
    }
    texture_ = 0;
    // A new GL texture starts with GL's default parameters, so ours must be sent again.
    samplingDirty_ = true;
}

}  // namespace engine
