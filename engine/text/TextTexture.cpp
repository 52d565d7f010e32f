/*
 * Caches a text label in two stages, pixels and then a texture, and redoes a stage only when its
 * input changed. The setters and the font generation decide whether Image() rasterises, which
 * advances version_. Texture() always goes through Image() first and uploads when textureVersion_
 * differs from version_.
 */
#include "engine/text/TextTexture.h"

#include <algorithm>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

void TextTexture::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
}

void TextTexture::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    dirty_ = true;
}

bool TextTexture::IsStale() const { return dirty_ || fontGeneration_ != FontLibrary::Generation(); }

const TextImage& TextTexture::Image() {
    if (IsStale()) {
        image_ = TextRasterizer::Rasterize(text_, style_);
        // Read after rasterising, so a generation change made during that call does not leave the
        // new image stale.
        fontGeneration_ = FontLibrary::Generation();
        dirty_ = false;
        ++version_;
    }
    return image_;
}

Texture2D* TextTexture::Texture() {
    const TextImage& image = Image();
    if (image.width == 0 || image.height == 0) {
        texture_.reset();
        textureVersion_ = version_;
        return nullptr;
    }
    if (texture_ && textureVersion_ == version_) return texture_.get();
    // An image of unchanged size reuses the texture object, so pointers handed out earlier stay
    // valid.
    if (!texture_ || texture_->width() != image.width || texture_->height() != image.height) {
        texture_ = std::make_unique<Texture2D>(image.width, image.height);
        texture_->SetName("Text");
        texture_->SetFilterMode(FilterMode::Bilinear);
        texture_->SetWrapMode(TextureWrapMode::Clamp);
    }
    // Text rows run from the top; a texture's row 0 is its bottom row.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // With three rows, image row 2 lands in row 0, row 1 stays and row 0 lands in row 2.
    std::vector<std::uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    texture_->LoadRawTextureData(flipped);
    texture_->Apply();
    textureVersion_ = version_;
    return texture_.get();
}

}  // namespace engine
