#pragma once
// RenderTexture: a texture the GPU draws into: a colour texture plus an optional depth buffer.
// Cameras render into one through Camera::targetTexture; Graphics::Blit copies into one through
// a material pass; materials sample one like any texture.
//
// Create marks the texture as created and makes the GL objects (at once when a context is
// current, else at first use); Release frees them. The size can change only while the texture is
// not created (Release, set the size, Create; or Resize). Using a texture that was never created
// creates it.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat {
    ARGB32,    // 8 bits per channel
    ARGBHalf,  // 16-bit float per channel
};

class RenderTexture : public Texture {
public:
    // `depth` is the depth buffer's bits: 0 (none), 16 or 24.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    // Throw InvalidOperation while the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    // Release, the new size, Create.
    void Resize(int width, int height);

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Where Graphics draws and ReadPixels reads: a render texture, or null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // The texels, row after row from the bottom (width x height colours); empty without a
    // context.
    std::vector<Color> ReadPixels();

    unsigned int GpuTexture() override;
    // Renderer use: the framebuffer drawing into this texture (created first); 0 without a
    // context.
    unsigned int GpuFramebuffer();
    // Renderer use: binds the framebuffer of active() (or the screen's) for reading and drawing
    // and sets the viewport to all of it. Returns false without a context.
    static bool BindActiveTarget();

protected:
    void ReleaseGpu() override;

private:
    bool Allocate();
    void CheckNotCreated(const char* what) const;

    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    unsigned int framebuffer_ = 0;
    unsigned int depthBuffer_ = 0;
    static Ref<RenderTexture> active_;
};

}  // namespace engine
