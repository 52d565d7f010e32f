#pragma once
// Text: a label drawn by the text rasteriser. The text is rasterised at the canvas's real pixel
// size (fontSize layout units times the canvas scale), so it stays crisp at any scale, and again
// only when the text, its style, the canvas scale, the wrapping width or the fonts changed. The
// block sits in the rectangle by `alignment` (horizontal) and `verticalAlignment`; with `wrap`
// lines break at the rectangle's width. The graphic's colour is the letters' colour.
#include <array>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "engine/reflect/EnumEntry.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

inline std::span<const EnumEntry> EnumEntries(VerticalAlignment) {
    static constexpr std::array<EnumEntry, 3> entries{{{"Top", 0}, {"Middle", 1}, {"Bottom", 2}}};
    return entries;
}

class Text : public MaskableGraphic {
public:
    static constexpr const char* ClassName = "Engine.UI.Text";

    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    const std::string& font() const { return font_; }
    void SetFont(const std::string& family);
    // In layout units; sizes below 1 draw nothing.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(VerticalAlignment alignment);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // The size the text needs in layout units at the current canvas scale (without wrapping, or
    // wrapped at the rectangle's width when `wrap`).
    glm::vec2 PreferredSize();
    // The style the next rasterisation uses (sizes in pixels).
    TextStyle PixelStyle() const;
    // How many times the label was rasterised (tests).
    std::uint64_t rasterisations() const { return label_.Version(); }

    Texture* mainTexture() override;
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(VertexHelper& builder) override;
    void OnGUI() override;
    void Awake() override;

private:
    float Scale() const;

    std::string text_;
    std::string font_ = "DejaVu Sans";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
    bool wrap_ = false;
    float lineSpacing_ = 1.0f;
    TextTexture label_;
    // The last measurement, kept: layouts ask every frame.
    std::string measuredText_;
    TextStyle measuredStyle_;
    glm::vec2 measured_{-1.0f};
};

}  // namespace engine
