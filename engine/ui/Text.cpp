/*
 * Draws a label as one textured quad whose image is made at screen pixel size. Setters store a
 * value and mark the vertices dirty; OnPopulateMesh later passes the text and PixelStyle to the
 * label, takes its image and places the quad in layout units. PreferredSize measures with the same
 * style, so layout and drawing agree on the size. Values that arrive through Reflect bypass the
 * setters' limits, and Awake brings them into range.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

namespace {
// Past this a label's texture would be absurdly large for a screen.
constexpr int MaxFontSize = 512;
// Shared by the setter and Awake, so both accept the same range.
constexpr float MaxLineSpacing = 16.0f;
}  // namespace

Text::Text() = default;
Text::~Text() = default;

// Like the other setters, returns early on an equal value, so assigning the same text every frame
// causes no rebuild.
void Text::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    SetVerticesDirty();
}
void Text::SetFont(const std::string& family) {
    if (family == font_) return;
    font_ = family;
    SetVerticesDirty();
}
// Clamping comes before the comparison: asking for 600 when the size is already 512 changes
// nothing.
void Text::SetFontSize(int size) {
    size = std::clamp(size, 0, MaxFontSize);
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}
void Text::SetFontStyle(FontStyle style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    SetVerticesDirty();
}
void Text::SetAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    SetVerticesDirty();
}
void Text::SetVerticalAlignment(VerticalAlignment alignment) {
    if (alignment == verticalAlignment_) return;
    verticalAlignment_ = alignment;
    SetVerticesDirty();
}
void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    SetVerticesDirty();
}
// NaN is turned away first because clamp would let it through, and it would then compare unequal
// every time. Infinity is ignored too, not clamped to the maximum.
void Text::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    spacing = std::clamp(spacing, 0.0f, MaxLineSpacing);
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    SetVerticesDirty();
}

float Text::Scale() const { return canvasScale(); }

// Turns layout units into pixels: font size 14 at canvas scale 1.5 is rasterized at 21. A width of
// 0 stands for no wrapping, so a wrapped label gets at least 1 even when its rectangle has
// collapsed.
TextStyle Text::PixelStyle() const {
    const float scale = Scale();
    TextStyle style;
    style.family = font_;
    style.fontStyle = fontStyle_;
    style.size = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale));
    style.color = color_;
    style.alignment = alignment_;
    style.lineSpacing = lineSpacing_;
    style.maxWidth = wrap_ ? std::max(GetPixelAdjustedRect().z * scale, 1.0f) : 0.0f;
    return style;
}

// Measures again only when the text or style differs from the last measurement; a negative
// `measured_.x` marks that there is none yet. The style includes the wrap width and scaled font
// size, so resizing a wrapped label or changing the canvas scale also renews it. The cache is in
// pixels and is converted on return.
glm::vec2 Text::PreferredSize() {
    const TextStyle style = PixelStyle();
    if (measured_.x < 0.0f || style != measuredStyle_ || text_ != measuredText_) {
        const TextMetrics m = TextRasterizer::Measure(text_, style);
        measuredText_ = text_;
        measuredStyle_ = style;
        measured_ = {static_cast<float>(m.width), static_cast<float>(m.height)};
    }
    return measured_ / Scale();
}

void Text::OnGUI() {
    // The fonts may have changed under an unchanged label.
    if (label_.Version() != 0 && label_.IsStale()) SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& builder) {
    label_.SetText(text_);
    label_.SetStyle(PixelStyle());
    const TextImage& image = label_.Image();
    // An empty image adds no quad, so nothing is drawn.
    if (image.width == 0 || image.height == 0) return;
    const float scale = Scale();
    // The image is in pixels while the mesh is in layout units: 90 pixels at scale 1.5 make a quad
    // 60 wide.
    const float w = static_cast<float>(image.width) / scale;
    const float h = static_cast<float>(image.height) / scale;
    const glm::vec4 r = GetPixelAdjustedRect();
    float x = alignment_ == TextAlignment::Left     ? r.x
              : alignment_ == TextAlignment::Center ? r.x + (r.z - w) * 0.5f
                                                    : r.x + r.z - w;
    // y is the quad's bottom edge and grows upwards, so top alignment subtracts the text height.
    // Text larger than the rectangle isn't cut here and runs past it.
    float y = verticalAlignment_ == VerticalAlignment::Top      ? r.y + r.w - h
              : verticalAlignment_ == VerticalAlignment::Middle ? r.y + (r.w - h) * 0.5f
                                                                : r.y;
    // Texels land on whole pixels, or bilinear sampling would blur every letter.
    const glm::vec2 pivot = pivotInCanvas();
    // Coordinates are relative to the pivot, so the pivot's canvas position is added before
    // rounding and taken off after. At scale 2 a canvas x of 10.3 is pixel 20.6, which rounds to
    // 21 and gives 10.5.
    x = std::round((pivot.x + x) * scale) / scale - pivot.x;
    y = std::round((pivot.y + y) * scale) / scale - pivot.y;
    // The text colour already went into the style passed to the label, so the vertices stay white
    // and don't apply it twice.
    const Color white = Color::White();
    const UIVertex quad[4] = {
        {{x, y, 0.0f}, white, {0.0f, 0.0f}, glm::vec4(0.0f)},
        {{x, y + h, 0.0f}, white, {0.0f, 1.0f}, glm::vec4(0.0f)},
        {{x + w, y + h, 0.0f}, white, {1.0f, 1.0f}, glm::vec4(0.0f)},
        {{x + w, y, 0.0f}, white, {1.0f, 0.0f}, glm::vec4(0.0f)},
    };
    builder.AddUIVertexQuad(quad);
}

Texture* Text::mainTexture() { return label_.Texture(); }

// A font size out of range moves to the nearest limit, while a bad line spacing falls back to 1.
// Both are logged with the object's name.
void Text::Awake() {
    const std::string where = "[Text] " + gameObject()->GetName() + ": ";
    if (fontSize_ < 0 || fontSize_ > MaxFontSize) {
        Log::Error(where + "fontSize must be from 0 to " + std::to_string(MaxFontSize) + ", not " + std::to_string(fontSize_));
        fontSize_ = std::clamp(fontSize_, 0, MaxFontSize);
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is caught
    // as well.
    if (!(lineSpacing_ >= 0.0f && lineSpacing_ <= MaxLineSpacing)) {
        Log::Error(where + "lineSpacing must be from 0 to " + std::to_string(static_cast<int>(MaxLineSpacing)) +
                   ", not " + std::to_string(lineSpacing_));
        lineSpacing_ = 1.0f;
    }
}

// Gives the visitor the stored fields themselves, so values written here are neither clamped nor
// marked dirty.
void Text::Reflect(FieldVisitor& v) {
    MaskableGraphic::Reflect(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("fontSize", fontSize_);
    v.Field("fontStyle", fontStyle_);
    v.Field("alignment", alignment_);
    v.Field("verticalAlignment", verticalAlignment_);
    v.Field("wrap", wrap_);
    v.Field("lineSpacing", lineSpacing_);
}

}  // namespace engine
