#pragma once
// Texture2D: a texture whose texels live on the CPU (always readable) and are uploaded to the GPU
// by Apply. Row 0 is the bottom row; pixel (0, 0) is the bottom-left corner, where uv (0, 0)
// samples.
//
// SetPixel / SetPixels change the CPU copy only; Apply uploads it (at once when a context is
// current, else the next time the texture is drawn). A texture whose GL texture was freed (a new
// context) uploads its CPU copy again when next drawn.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat {
    RGBA32,     // 8 bits per channel, values stored as bytes (reads come back quantised)
    RGBAFloat,  // float per channel on the CPU, half floats on the GPU (filterable everywhere)
};

class Texture2D : public Texture {
public:
    // Width and height at least 1; texels start as transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    ~Texture2D() override;

    // A PNG (or any format stb_image reads) under data/, loaded once per path and shared while
    // someone holds it. Throws ContentError naming the file when it is missing or unreadable.
    static std::shared_ptr<Texture2D> Load(const std::string& path);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    bool isReadable() const { return true; }

    // Throws ArgumentOutOfRange outside the texture.
    void SetPixel(int x, int y, const Color& color);
    // Outside the texture, clamps or wraps by wrapMode.
    Color GetPixel(int x, int y) const;
    // Row after row from the bottom, width x height colours; throws ArgumentOutOfRange on another
    // count.
    void SetPixels(const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const;
    // Raw texels in the texture's format: 4 bytes (RGBA32) or 4 floats (RGBAFloat) per texel,
    // rows from the bottom. Throws ArgumentOutOfRange on a wrong size.
    void LoadRawTextureData(std::span<const std::uint8_t> bytes);
    // Uploads the CPU copy (and rebuilds the mip chain, if any).
    void Apply();

    // Copies a rectangle of the active render target (RenderTexture::active(), or the screen) to
    // the texels starting at (destX, destY), on the CPU only; call Apply to upload. Does nothing
    // without a context.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);

    unsigned int GpuTexture() override;
    // How many times any 2D texture's texels were sent to the GPU (tests, benchmarks).
    static std::uint64_t TotalUploads();

protected:
    void ReleaseGpu() override;

private:
    void Upload();
    std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    }

    TextureFormat format_;
    bool mipChain_;
    std::vector<std::uint8_t> bytes_;  // RGBA32
    std::vector<float> floats_;        // RGBAFloat
    bool uploadPending_ = true;
};

}  // namespace engine
