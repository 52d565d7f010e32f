/*
 * Pairs a colour texture with a framebuffer and an optional depth renderbuffer, allocated together
 * and freed together. created_ says that the texture was asked for, while a non-zero framebuffer_
 * says that the GL objects exist, so Create can succeed before there is a context and the objects
 * follow at first use. Drawing and reading both reach the framebuffer through GpuTexture, which
 * allocates when needed. Framebuffers are bound through GlState, so that its record of the current
 * one stays right.
 */
#include "engine/render/RenderTexture.h"

#include <glad/gl.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/GlContext.h"
#include "engine/render/GlState.h"

namespace engine {

Ref<RenderTexture> RenderTexture::active_;

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture("RenderTexture", width, height), depth_(depth), format_(format) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRange("[RenderTexture] size " + std::to_string(width) + " x " + std::to_string(height) +
                                 ": a render texture is at least 1 x 1 pixel");
    if (depth != 0 && depth != 16 && depth != 24)
        throw ArgumentOutOfRange("[RenderTexture] depth " + std::to_string(depth) + ": use 0 (none), 16 or 24 bits");
}

RenderTexture::~RenderTexture() { ReleaseGpu(); }

// Allocate sets created_ too, so a texture that was merely sampled or drawn into is locked as
// well.
void RenderTexture::CheckNotCreated(const char* what) const {
    if (created_)
        throw InvalidOperation(std::string("[RenderTexture] ") + GetName() + ": can't change the " + what +
                               " of a created render texture; call Release first (or Resize)");
}

void RenderTexture::SetWidth(int width) {
    CheckNotCreated("width");
    if (width < 1) throw ArgumentOutOfRange("[RenderTexture] width " + std::to_string(width) + ": at least 1");
    width_ = width;
}

void RenderTexture::SetHeight(int height) {
    CheckNotCreated("height");
    if (height < 1) throw ArgumentOutOfRange("[RenderTexture] height " + std::to_string(height) + ": at least 1");
    height_ = height;
}

// Release comes first because the setters throw while created_ is set; a size below 1 therefore
// throws after the old contents are gone.
void RenderTexture::Resize(int width, int height) {
    Release();
    SetWidth(width);
    SetHeight(height);
    Create();
}

// Without a context, true means that the request is noted; the GPU can still refuse it when the
// objects are made.
bool RenderTexture::Create() {
    created_ = true;
    if (ContextReady()) return Allocate();
    return true;
}

void RenderTexture::Release() {
    ReleaseGpu();
    created_ = false;
}

// created_ is left alone, so a texture whose GL objects are freed this way gets new ones at next
// use. The names are zeroed even when nothing may be deleted.
void RenderTexture::ReleaseGpu() {
    if (CanDeleteGpu()) {
        if (framebuffer_ != 0) {
            GLuint f = framebuffer_;
            // GL may hand out a deleted name again, and a stale record of it as bound would then
            // hide a bind that is needed.
            GlState::ForgetFramebuffer(f);
            glDeleteFramebuffers(1, &f);
        }
        if (depthBuffer_ != 0) {
            GLuint d = depthBuffer_;
            glDeleteRenderbuffers(1, &d);
        }
    }
    framebuffer_ = 0;
    depthBuffer_ = 0;
    DeleteGlTexture();
}

bool RenderTexture::Allocate() {
    // Names that GpuCurrent rejects are dropped without a glDelete call; framebuffer_ at 0 then
    // sends control on to a fresh allocation.
    if (texture_ != 0 && !GpuCurrent()) texture_ = framebuffer_ = depthBuffer_ = 0;
    if (framebuffer_ != 0) return true;
    created_ = true;
    GLuint t = 0;
    glGenTextures(1, &t);
    texture_ = t;
    MarkGpuCreated();
    GlState::BindTexture(0, t);
    if (format_ == RenderTextureFormat::ARGB32)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    samplingDirty_ = true;
    ApplySampling(false);

    // A texture can be made in the middle of a frame (first sampled by a draw): the target being
    // drawn stays bound afterwards.
    const GLuint drawing = GlState::CurrentFramebuffer();
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    framebuffer_ = f;
    GlState::BindFramebuffer(f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
    if (depth_ > 0) {
        GLuint d = 0;
        glGenRenderbuffers(1, &d);
        depthBuffer_ = d;
        glBindRenderbuffer(GL_RENDERBUFFER, d);
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d);
    }
    // Checked while the new framebuffer is still bound; the earlier target is bound again before
    // the result is acted on.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GlState::BindFramebuffer(drawing);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[RenderTexture] " + GetName() + ": the GPU refused a " + std::to_string(width_) + " x " +
                   std::to_string(height_) + " target (framebuffer status " + std::to_string(status) + ")");
        ReleaseGpu();
        return false;
    }
    return true;
}

unsigned int RenderTexture::GpuTexture() {
    if (!ContextReady()) return 0;
    if (framebuffer_ == 0 || !GpuCurrent()) {
        if (!Allocate()) return 0;
    }
    if (samplingDirty_) {
        GlState::BindTexture(0, texture_);
        ApplySampling(false);
    }
    return texture_;
}

unsigned int RenderTexture::GpuFramebuffer() {
    if (GpuTexture() == 0) return 0;
    return framebuffer_;
}

RenderTexture* RenderTexture::active() { return active_.Get(); }

void RenderTexture::SetActive(RenderTexture* target) { active_ = target; }

bool RenderTexture::BindActiveTarget() {
    if (!ContextReady()) return false;
    RenderTexture* target = active_.Get();
    if (target != nullptr) {
        const GLuint f = target->GpuFramebuffer();
        if (f == 0) return false;
        GlState::BindFramebuffer(f);
        GlState::SetViewport(0, 0, target->width(), target->height());
    } else {
        GlState::BindFramebuffer(0);
        const glm::ivec2 size = GlContext::Current()->DrawableSize();
        GlState::SetViewport(0, 0, size.x, size.y);
    }
    // A scissor rectangle left by earlier drawing would clip this target.
    GlState::SetScissor(false, 0, 0, 0, 0);
    return true;
}

// Reads this texture whatever active() is, and leaves its framebuffer bound, so bind the wanted
// target again before drawing.
std::vector<Color> RenderTexture::ReadPixels() {
    std::vector<Color> out;
    const GLuint f = ContextReady() ? GpuFramebuffer() : 0;
    if (f == 0) return out;
    GlState::BindFramebuffer(f);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // Rows must sit without gaps: an alignment of 8 would pad rows of odd width and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    out.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.push_back({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f});
    return out;
}

}  // namespace engine
