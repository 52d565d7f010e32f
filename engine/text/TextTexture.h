#pragma once
// TextTexture: the pixels of one text label, kept until what they show changes. A label owns one,
// sets its text and style whenever it likes (cheap when nothing changed), and asks for Image()
// when it draws; the image is rasterised again only when the text, the style or the fonts
// (FontLibrary::Generation) changed since the last rasterisation. Version() counts the
// rasterisations, so a renderer re-uploads its GPU texture only when Version() moved on from
// the one it uploaded; Texture() does exactly that for the renderer. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/text/TextImage.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextTexture {
public:
    TextTexture() = default;
    TextTexture(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    void SetText(const std::string& text);
    void SetStyle(const TextStyle& style);
    const std::string& Text() const { return text_; }
    const TextStyle& Style() const { return style_; }

    // True when the next Image() will rasterise.
    bool IsStale() const;
    // The current pixels, rasterised first if stale. The reference stays valid until the next
    // call that rasterises.
    const TextImage& Image();
    // The layout of the current text (rasterising if stale).
    const TextMetrics& Metrics() { return Image().metrics; }
    // How many times the image was rasterised; 0 before the first Image().
    std::uint64_t Version() const { return version_; }
    // The current image as a texture (rasterised and uploaded first when stale), bilinear and
    // clamped, straight alpha, the text's top row at the texture's top. Owned by this label and
    // valid until the next call that rasterises at another size; null for an empty image.
    Texture2D* Texture();

private:
    std::string text_;
    TextStyle style_;
    TextImage image_;
    std::uint64_t version_ = 0;
    std::uint64_t fontGeneration_ = 0;
    std::unique_ptr<Texture2D> texture_;
    std::uint64_t textureVersion_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
