/*
 * Keeps a texture's texels in CPU memory, as bytes or floats, and copies them to GL on demand.
 * Pixel writes change only the CPU copy; Apply marks it for upload and uploads at once if a
 * context is ready, otherwise GpuTexture does so later. Because the CPU copy stays, the GL texture
 * can be dropped and rebuilt at any time. Load adds a cache that shares a texture between callers
 * for as long as one of them holds it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glad/gl.h>

#include <stb_image.h>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/render/GlState.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

std::uint64_t totalUploads = 0;

// Weak pointers let a texture die with its last user; the expired entry stays until the same path
// is loaded again.
std::unordered_map<std::string, std::weak_ptr<Texture2D>>& loadedTextures() {
    static std::unordered_map<std::string, std::weak_ptr<Texture2D>> cache;
    return cache;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 2.0 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// With size 4, Repeat maps 5 to 1 and -1 to 3; the extra addition is needed because % keeps the
// sign in C++. Clamp maps them to 3 and 0.
int WrapIndex(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        const int m = i % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(i, 0, size - 1);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("Texture2D", width, height), format_(format), mipChain_(mipChain) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRange("[Texture2D] size " + std::to_string(width) + " x " + std::to_string(height) +
                                 ": a texture is at least 1 x 1 texel");
    // Widened before multiplying, so large sizes do not overflow int. Four components per texel;
    // only the array for the chosen format is filled.
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (format_ == TextureFormat::RGBA32) bytes_.assign(n, 0);
    else floats_.assign(n, 0.0f);
}

Texture2D::~Texture2D() { ReleaseGpu(); }

void Texture2D::ReleaseGpu() {
    DeleteGlTexture();
    // The next GL texture starts empty, so the texels must be sent again.
    uploadPending_ = true;
}

// The path is the cache key exactly as given, so two spellings of one file load twice. A failed
// read or decode throws before anything is cached.
std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    auto& cache = loadedTextures();
    if (auto it = cache.find(path); it != cache.end())
        if (std::shared_ptr<Texture2D> alive = it->second.lock()) return alive;
    const std::string data = Content::ReadText(path);
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // image files list the top row first; ours is the bottom
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()),
                                            &w, &h, &channels, 4);
    // The flag is shared by every reader in the program (tests read screenshots top row first).
    stbi_set_flip_vertically_on_load(0);
    if (pixels == nullptr)
        throw ContentError(Content::DisplayPath(path) + ": not a readable image (" + stbi_failure_reason() + ")");
    auto texture = std::make_shared<Texture2D>(w, h);
    // stb was asked for 4 channels whatever the file holds, so the pixels have the same RGBA
    // layout as bytes_.
    std::memcpy(texture->bytes_.data(), pixels, texture->bytes_.size());
    stbi_image_free(pixels);
    texture->SetName(path);
    cache[path] = texture;
    return texture;
}

// Throws outside the texture, unlike GetPixel, which wraps or clamps. The GL texture does not
// change until Apply.
void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw ArgumentOutOfRange("[Texture2D] " + GetName() + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") is outside the " + std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    const std::size_t i = Index(x, y);
    if (format_ == TextureFormat::RGBA32) {
        bytes_[i] = ToByte(c.r), bytes_[i + 1] = ToByte(c.g), bytes_[i + 2] = ToByte(c.b), bytes_[i + 3] = ToByte(c.a);
    } else {
        floats_[i] = c.r, floats_[i + 1] = c.g, floats_[i + 2] = c.b, floats_[i + 3] = c.a;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside the texture follow the wrap mode, as GL sampling would.
    const std::size_t i = Index(WrapIndex(x, width_, wrapMode()), WrapIndex(y, height_, wrapMode()));
    if (format_ == TextureFormat::RGBA32)
        return {bytes_[i] / 255.0f, bytes_[i + 1] / 255.0f, bytes_[i + 2] / 255.0f, bytes_[i + 3] / 255.0f};
    return {floats_[i], floats_[i + 1], floats_[i + 2], floats_[i + 3]};
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (colors.size() != expected)
        throw ArgumentOutOfRange("[Texture2D] " + GetName() + ": SetPixels got " + std::to_string(colors.size()) +
                                 " colours for " + std::to_string(width_) + " x " + std::to_string(height_) + " = " +
                                 std::to_string(expected) + " texels");
    for (std::size_t t = 0; t < colors.size(); ++t) {
        const Color& c = colors[t];
        const std::size_t i = t * 4;
        if (format_ == TextureFormat::RGBA32) {
            bytes_[i] = ToByte(c.r), bytes_[i + 1] = ToByte(c.g), bytes_[i + 2] = ToByte(c.b), bytes_[i + 3] = ToByte(c.a);
        } else {
            floats_[i] = c.r, floats_[i + 1] = c.g, floats_[i + 2] = c.b, floats_[i + 3] = c.a;
        }
    }
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
    // A 2 x 2 texture expects 16 bytes as RGBA32 and 64 bytes in the float format.
    const std::size_t expected = format_ == TextureFormat::RGBA32 ? bytes_.size() : floats_.size() * sizeof(float);
    if (bytes.size() != expected)
        throw ArgumentOutOfRange("[Texture2D] " + GetName() + ": LoadRawTextureData got " + std::to_string(bytes.size()) +
                                 " bytes, the texture holds " + std::to_string(expected));
    if (format_ == TextureFormat::RGBA32) std::memcpy(bytes_.data(), bytes.data(), expected);
    else std::memcpy(floats_.data(), bytes.data(), expected);
}

void Texture2D::Apply() {
    uploadPending_ = true;
    if (ContextReady()) Upload();
}

unsigned int Texture2D::GpuTexture() {
    if (!ContextReady()) return 0;
    // The number came from another context, so it is forgotten without a delete, which could hit
    // an unrelated texture here.
    if (texture_ != 0 && !GpuCurrent()) texture_ = 0;
    // Upload also runs for a mere filter or wrap change, but then leaves the texels alone.
    if (texture_ == 0 || uploadPending_ || samplingDirty_) Upload();
    return texture_;
}

std::uint64_t Texture2D::TotalUploads() { return totalUploads; }

void Texture2D::Upload() {
    const bool fresh = texture_ == 0 || !GpuCurrent();
    if (fresh) {
        GLuint t = 0;
        glGenTextures(1, &t);
        texture_ = t;
        samplingDirty_ = true;
        MarkGpuCreated();
    }
    // The calls below act on the texture bound to unit 0. This replaces whatever was bound there,
    // which is why ApplyMaterial fetches its textures before binding them.
    GlState::BindTexture(0, texture_);
    if (uploadPending_ || fresh) {
        if (format_ == TextureFormat::RGBA32)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes_.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_FLOAT, floats_.data());
        // Built from level 0, so it has to follow each new image.
        if (mipChain_) glGenerateMipmap(GL_TEXTURE_2D);
        uploadPending_ = false;
        ++totalUploads;
    }
    ApplySampling(mipChain_);
}

// Copies a rectangle of the active render target into the CPU texels; Apply is still needed to
// show it on the GPU. Without a context it returns before checking the rectangle. Row 0 is the
// bottom row in GL, as it is here, so no flip is needed.
void Texture2D::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    if (!ContextReady()) return;
    if (width <= 0 || height <= 0) return;
    if (x < 0 || y < 0 || destX < 0 || destY < 0 || destX + width > width_ || destY + height > height_)
        throw ArgumentOutOfRange("[Texture2D] " + GetName() + ": ReadPixels rectangle does not fit the texture");
    RenderTexture::BindActiveTarget();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // In a rectangle 4 wide, row 1 and column 2 start at byte (1 * 4 + 2) * 4 = 24.
            const std::size_t s = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(col)) * 4;
            SetPixel(destX + col, destY + row, {rgba[s] / 255.0f, rgba[s + 1] / 255.0f, rgba[s + 2] / 255.0f, rgba[s + 3] / 255.0f});
        }
}

}  // namespace engine
