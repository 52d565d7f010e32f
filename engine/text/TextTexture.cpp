#include "engine/text/TextTexture.h"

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
        fontGeneration_ = FontLibrary::Generation();
        dirty_ = false;
        ++version_;
    }
    return image_;
}

}  // namespace engine
