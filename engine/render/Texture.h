#pragma once
// Texture: base of 2D textures and render textures: size, sampling (filter, wrap) and the GL
// texture behind it. Textures are Objects, so materials, cameras and the active render target
// refer to them with Ref and read null once a texture is gone. Whoever creates a texture owns it
// (a member, a unique_ptr or a shared_ptr); nobody else deletes it.
//
// The GL texture is made lazily, the first time a draw or a blit needs it while a context is
// current, and freed with the texture or by RenderPipeline::ReleaseGpuResources.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture : public Object, public GpuResource {
public:
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);

    // Renderer use: the GL texture with this texture's contents, made or updated first; 0
    // without a context.
    virtual unsigned int GpuTexture() = 0;

protected:
    Texture(std::string name, int width, int height);

    // Sets the sampling parameters on the texture bound to unit 0 when they changed.
    void ApplySampling(bool mipmaps);
    // Deletes the GL texture when this context made it; always forgets it.
    void DeleteGlTexture();

    int width_ = 0;
    int height_ = 0;
    unsigned int texture_ = 0;
    bool samplingDirty_ = true;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
};

}  // namespace engine
