/*
 * Lays out UTF-8 text in a given style and draws it into a straight-alpha RGBA image. Layout
 * decodes the text into paragraphs of characters, marks each character for the letter face or the
 * emoji face, wraps the paragraphs into lines of runs and derives the metrics. Measuring stops
 * there; rasterizing builds the same layout, blends its runs onto a premultiplied float canvas and
 * converts that to bytes at the end, so both report the same size. Scaled emoji runs live in a
 * process-wide cache that empties when the font generation changes.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t TextPresentation = 0xFE0E;
constexpr char32_t EmojiPresentation = 0xFE0F;

// Characters below U+1F000 that are shown as emoji even without U+FE0F (Unicode's
// Emoji_Presentation property); the rest of that property lies above U+1F000.
constexpr std::array<std::pair<char32_t, char32_t>, 33> DefaultEmojiRanges{{
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615},
    {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
    {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C},
    {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
}};

bool IsEmojiByDefault(char32_t cp) {
    // Deliberately broad: it also covers characters the emoji face may lack, so UsesEmojiFace
    // still checks for the glyph.
    if (cp >= 0x1F000) return true;
    for (const auto& [first, last] : DefaultEmojiRanges)
        if (cp >= first && cp <= last) return true;
    return false;
}

// Characters that only make sense together with the one before them (joiners, the keycap
// mark, skin tones, tag characters): they stay in the previous character's face when it has them.
bool JoinsPrevious(char32_t cp) {
    return cp == 0x200D || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
}

// One character with its face already chosen. Split decides this once, so wrapping can regroup
// characters without looking at their neighbours again.
struct Glyph {
    char32_t cp;
    bool emoji;  // drawn from the emoji face
};
using Paragraph = std::vector<Glyph>;

// A stretch of one line drawn from a single face in one call. `x` counts from the left edge of the
// line, not of the block, and `width` is in final pixels, after emoji scaling.
struct Run {
    bool emoji = false;
    std::string utf8;
    int x = 0;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

// Does all its work in the constructor and keeps a reference to the style, which must outlive it.
// A size below 1 leaves `main_` null and `lines` empty, so Main(), Emoji() and EmojiScale() are
// for layouts that have lines.
class Layout {
public:
    Layout(const std::string& text, const TextStyle& style) : style_(style) {
        if (style.size < 1) return;
        main_ = Font::Get(style.family, style.fontStyle, style.size);
        std::vector<Paragraph> paragraphs = Split(text);
        // Leaves the metrics at zero. Going on with no lines would make the height formula below
        // take one line advance away from the font height.
        if (paragraphs.empty()) return;
        for (const Paragraph& p : paragraphs) Wrap(p);

        metrics.lineCount = static_cast<int>(lines.size());
        // Negative spacing counts as 0, which puts all lines on top of each other rather than
        // running upwards. A line skip of 20 with spacing 1.25 gives 25.
        metrics.lineHeight = std::max(0, static_cast<int>(std::lround(main_->LineSkip() * std::max(0.0f, style.lineSpacing))));
        metrics.baseline = main_->Ascent();
        // With a font height of 22 and a line height of 25, three lines take 22 + 2 * 25 = 72
        // pixels.
        metrics.height = main_->Height() + (metrics.lineCount - 1) * metrics.lineHeight;
        for (const Line& l : lines) metrics.width = std::max(metrics.width, l.width);
    }

    int LineX(const Line& line) const {
        switch (style_.alignment) {
            // Integer division rounds down: a 40-pixel line in a 101-pixel block starts at 30,
            // leaving the odd pixel on the right.
            case TextAlignment::Center: return (metrics.width - line.width) / 2;
            case TextAlignment::Right: return metrics.width - line.width;
            case TextAlignment::Left: break;
        }
        return 0;
    }

    const Font& Main() const { return *main_; }
    const Font& Emoji() { return EmojiFace(); }
    // Shrinks or enlarges the emoji face to the height of the letter face: 22 over 110 gives 0.2.
    // The lower bound of 1 prevents a division by zero.
    double EmojiScale() { return static_cast<double>(main_->Height()) / std::max(1, EmojiFace().Height()); }

    std::vector<Line> lines;
    TextMetrics metrics;

private:
    // The emoji face opens only for text that needs it.
    const Font& EmojiFace() {
        if (!emoji_) emoji_ = Font::GetEmoji();
        return *emoji_;
    }

    std::vector<Paragraph> Split(const std::string& text) {
        const std::u32string cps = Utf8::Decode(text);
        std::vector<Paragraph> paragraphs(1);
        // Tells text with nothing to show from text made of empty lines. "\n" gives two empty
        // paragraphs, while "" or text of nothing but dropped control characters gives none.
        bool any = false;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            char32_t cp = cps[i];
            if (cp == U'\n') {
                paragraphs.emplace_back();
                any = true;
                continue;
            }
            if (cp == U'\t') cp = U' ';
            // Control characters and the two presentation selectors get no glyph of their own. A
            // selector still counts, because the character before it has already seen it as
            // `next`.
            if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == TextPresentation || cp == EmojiPresentation) continue;
            any = true;
            // Read from the undecorated input rather than the paragraph, since selectors never get
            // into the paragraph. The 0 at the end of the text matches neither selector.
            const char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
            paragraphs.back().push_back({cp, UsesEmojiFace(cp, next, paragraphs.back())});
        }
        if (!any) paragraphs.clear();
        return paragraphs;
    }

    // Chooses the face in order: first the face of the previous character for joining marks, then
    // the selector or the default table, and last whichever face has the glyph. The emoji face is
    // never chosen for a glyph it lacks.
    bool UsesEmojiFace(char32_t cp, char32_t next, const Paragraph& before) {
        if (JoinsPrevious(cp) && !before.empty()) {
            if (before.back().emoji) return EmojiFace().HasGlyph(cp);
            // When the letter face lacks the mark, the general rules below decide, so a skin tone
            // after a letter can still come from the emoji face.
            if (main_->HasGlyph(cp)) return false;
        }
        // A following selector overrides the table: U+2764 with U+FE0F asks for the emoji face
        // although it is not listed, and U+231A with U+FE0E does not although it is.
        const bool wantsEmoji = next == EmojiPresentation || (next != TextPresentation && IsEmojiByDefault(cp));
        if (wantsEmoji) return EmojiFace().HasGlyph(cp);
        // Plain text falls back to the emoji face only when that helps; if neither face has the
        // glyph, it stays with the letter face.
        return !main_->HasGlyph(cp) && EmojiFace().HasGlyph(cp);
    }

    // Splits the range [begin, end) wherever the face changes and places the pieces side by side.
    // Each run is measured whole, so kerning and shaping within it count, and emoji widths are
    // rounded to whole pixels per run.
    std::vector<Run> Runs(const Paragraph& p, std::size_t begin, std::size_t end) {
        std::vector<Run> runs;
        int x = 0;
        for (std::size_t i = begin; i < end;) {
            Run run;
            run.emoji = p[i].emoji;
            // Takes at least one character, as the first one always matches its own run, so the
            // outer loop moves on.
            for (; i < end && p[i].emoji == run.emoji; ++i) Utf8::Append(run.utf8, p[i].cp);
            run.x = x;
            run.width = run.emoji ? static_cast<int>(std::lround(EmojiFace().MeasureWidth(run.utf8) * EmojiScale()))
                                  : main_->MeasureWidth(run.utf8);
            x += run.width;
            runs.push_back(std::move(run));
        }
        return runs;
    }

    // Measures the range afresh instead of adding up word widths, because kerning and shaping can
    // make a joined run differ from the sum of its parts. It uses the same Runs() as AddLine, so a
    // range that fits here is no wider once it becomes a line.
    int Width(const Paragraph& p, std::size_t begin, std::size_t end) {
        int w = 0;
        for (const Run& r : Runs(p, begin, end)) w += r.width;
        return w;
    }

    // An empty range is valid and adds a line of width 0 without runs; that is how blank lines
    // keep their height.
    void AddLine(const Paragraph& p, std::size_t begin, std::size_t end) {
        Line line;
        line.runs = Runs(p, begin, end);
        for (const Run& r : line.runs) line.width += r.width;
        lines.push_back(std::move(line));
    }

    // Greedy: as many whole words per line as fit; spaces at a break belong to neither line.
    void Wrap(const Paragraph& p) {
        const std::size_t n = p.size();
        const float maxWidth = style_.maxWidth;
        // A limit of 0 or less turns wrapping off. An empty paragraph also leaves here, so it
        // still yields its one blank line.
        if (maxWidth <= 0.0f || n == 0) {
            AddLine(p, 0, n);
            return;
        }
        auto isSpace = [&p](std::size_t i) { return p[i].cp == U' '; };
        std::size_t pos = 0;
        bool first = true;
        while (true) {
            std::size_t start = pos;
            // Spaces are skipped only after a break; those that open the paragraph stay as
            // indentation.
            if (!first)
                while (start < n && isSpace(start)) ++start;
            // Only spaces were left after the last break, so no extra blank line is added for
            // them.
            if (!first && start >= n) break;
            std::size_t end = start;
            while (end < n) {
                // A step takes the spaces before a word together with the word. With 10-pixel
                // characters and a limit of 55, "ab cd ef" grows to "ab" (20) and "ab cd" (50),
                // stops at 80, and the next line starts at "ef".
                std::size_t wordEnd = end;
                while (wordEnd < n && isSpace(wordEnd)) ++wordEnd;
                while (wordEnd < n && !isSpace(wordEnd)) ++wordEnd;
                if (static_cast<float>(Width(p, start, wordEnd)) <= maxWidth) {
                    end = wordEnd;
                    continue;
                }
                if (end == start) {
                    // Not even one word fits: cut it after the last character that does (at
                    // least one, so every line makes progress).
                    std::size_t cut = start + 1;
                    while (cut < wordEnd && static_cast<float>(Width(p, start, cut + 1)) <= maxWidth) ++cut;
                    // Seven 10-pixel characters without a space and a limit of 35 give lines of 3,
                    // 3 and 1 characters.
                    end = cut;
                }
                break;
            }
            AddLine(p, start, end);
            pos = end;
            first = false;
            if (end >= n) break;
        }
    }

    const TextStyle& style_;
    std::shared_ptr<Font> main_;
    std::shared_ptr<Font> emoji_;
};

// A premultiplied-alpha float image.
struct Layer {
    int width = 0;
    int height = 0;
    // Four floats per pixel (R, G, B, A), row by row from the top.
    std::vector<float> px;
};

// `image` (straight alpha, 8 bits) premultiplied, as floats.
Layer Premultiply(const TextImage& image) {
    Layer layer{image.width, image.height, std::vector<float>(image.rgba.size())};
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const float a = image.rgba[i + 3] / 255.0f;
        // Weighting colour by alpha keeps the hidden colour of transparent pixels from bleeding
        // into the edges when Resample averages neighbours.
        for (std::size_t c = 0; c < 3; ++c) layer.px[i + c] = image.rgba[i + c] / 255.0f * a;
        layer.px[i + 3] = a;
    }
    return layer;
}

// For each destination pixel along one axis, the source pixels it covers and their weights
// (area averaging, which keeps large emoji bitmaps smooth when they shrink to text size).
std::vector<std::vector<std::pair<int, float>>> CoverWeights(int source, int destination) {
    // `destination` must be at least 1. The weights of each pixel add up to 1, apart from
    // rounding. For 5 source pixels onto 2 the step is 2.5: the first takes pixels 0 and 1 at 0.4
    // each and pixel 2 at 0.2, the second takes pixel 2 at 0.2 and pixels 3 and 4 at 0.4.
    std::vector<std::vector<std::pair<int, float>>> weights(static_cast<std::size_t>(destination));
    const double step = static_cast<double>(source) / destination;
    for (int d = 0; d < destination; ++d) {
        const double from = d * step;
        const double to = (d + 1) * step;
        auto& w = weights[static_cast<std::size_t>(d)];
        // The check against `source` matters when rounding pushes `to` slightly past the end,
        // which would otherwise index beyond the last source pixel.
        for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)) && s < source; ++s) {
            const double cover = std::min<double>(to, s + 1) - std::max<double>(from, s);
            if (cover > 0) w.emplace_back(s, static_cast<float>(cover / step));
        }
    }
    return weights;
}

// Scales in two passes, first each row to the new width, then the columns to the new height. This
// gives the same result as averaging whole rectangles, with far fewer multiplications for large
// bitmaps.
Layer Resample(const Layer& src, int width, int height) {
    if (src.width == width && src.height == height) return src;
    const auto wx = CoverWeights(src.width, width);
    const auto wy = CoverWeights(src.height, height);
    std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(src.height) * 4, 0.0f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < width; ++x)
            for (const auto& [sx, w] : wx[static_cast<std::size_t>(x)])
                for (std::size_t c = 0; c < 4; ++c)
                    rows[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + c] +=
                        w * src.px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(sx)) * 4 + c];
    Layer out{width, height, std::vector<float>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f)};
    for (int y = 0; y < height; ++y)
        for (const auto& [sy, w] : wy[static_cast<std::size_t>(y)])
            for (int x = 0; x < width; ++x)
                for (std::size_t c = 0; c < 4; ++c)
                    out.px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + c] +=
                        w * rows[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + c];
    return out;
}

// Draws `src` over `dst` with its top-left corner at (left, top), clipped to `dst`.
void Over(Layer& dst, const Layer& src, int left, int top) {
    // Starting at -top skips the rows above the canvas: with top = -3 drawing begins at source row
    // 3. The columns work the same way.
    for (int y = std::max(0, -top); y < src.height && top + y < dst.height; ++y)
        for (int x = std::max(0, -left); x < src.width && left + x < dst.width; ++x) {
            const float* s = &src.px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(x)) * 4];
            if (s[3] <= 0.0f) continue;
            float* d = &dst.px[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(left + x)) * 4];
            const float keep = 1.0f - s[3];
            // Alpha follows the same formula as colour because both sides are premultiplied: 0.5
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            for (std::size_t c = 0; c < 4; ++c) d[c] = s[c] + d[c] * keep;
        }
}

// The same for a straight-alpha 8-bit image multiplied by `tint`; most glyph pixels are empty,
// so they are skipped before any arithmetic.
void Over(Layer& dst, const TextImage& src, const std::array<float, 4>& tint, int left, int top) {
    constexpr float Inv255 = 1.0f / 255.0f;
    for (int y = std::max(0, -top); y < src.height && top + y < dst.height; ++y)
        for (int x = std::max(0, -left); x < src.width && left + x < dst.width; ++x) {
            const std::uint8_t* s = src.Pixel(x, y);
            if (s[3] == 0) continue;
            const float a = s[3] * Inv255 * tint[3];
            float* d = &dst.px[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(left + x)) * 4];
            const float keep = 1.0f - a;
            // The source colour is straight, so it is multiplied by `a` here to match the
            // premultiplied canvas.
            for (std::size_t c = 0; c < 3; ++c) d[c] = s[c] * Inv255 * tint[c] * a + d[c] * keep;
            d[3] = a + d[3] * keep;
        }
}

// Emoji bitmaps are large and scaling them is the costly part of drawing a label, while labels
// repeat the same few icons: keep the scaled results of recent runs.
class ScaledEmojiCache {
public:
    // The returned reference points into the cache and holds until a later call clears it, so use
    // it before asking for the next run and copy it before changing it.
    const Layer& Get(const Font& emoji, const std::string& utf8, double scale) {
        if (generation_ != FontLibrary::Generation()) {
            entries_.clear();
            generation_ = FontLibrary::Generation();
        }
        // Split never lets a newline into a run, so the separator cannot be confused with the
        // text. The scale is part of the key because one emoji run may be drawn at several text
        // sizes.
        const std::string key = utf8 + '\n' + std::to_string(scale);
        if (auto it = entries_.find(key); it != entries_.end()) return it->second;
        // A full cache is emptied as a whole, which bounds its size without tracking which entries
        // are in use.
        if (entries_.size() >= 128) entries_.clear();
        const Layer big = Premultiply(emoji.RenderRun(utf8));
        Layer scaled;
        // A run without pixels is cached as an empty layer, which Over draws as nothing. Otherwise
        // each side keeps at least one pixel, however small the scale.
        if (big.width > 0 && big.height > 0)
            scaled = Resample(big, std::max(1, static_cast<int>(std::lround(big.width * scale))),
                              std::max(1, static_cast<int>(std::lround(big.height * scale))));
        return entries_.emplace(key, std::move(scaled)).first->second;
    }

private:
    std::unordered_map<std::string, Layer> entries_;
    std::uint64_t generation_ = 0;
};

ScaledEmojiCache& emojiCache() {
    static ScaledEmojiCache cache;
    return cache;
}

// Adding 0.5 rounds to nearest instead of down: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

TextMetrics TextRasterizer::Measure(const std::string& text, const TextStyle& style) { return Layout(text, style).metrics; }

TextImage TextRasterizer::Rasterize(const std::string& text, const TextStyle& style) {
    Layout layout(text, style);
    TextImage image;
    image.metrics = layout.metrics;
    image.width = layout.metrics.width;
    image.height = layout.metrics.height;
    // Must come before the first use of layout.Main(), which has no face when the size is below 1.
    // Text such as "\n" also ends here, with width 0 but its height and metrics filled in.
    if (image.width <= 0 || image.height <= 0) {
        image.width = std::max(0, image.width);
        image.height = std::max(0, image.height);
        return image;
    }

    // The blending relies on alpha within 0..1; above 1, the share kept of the canvas would turn
    // negative.
    const std::array<float, 4> letterTint{std::clamp(style.color.r, 0.0f, 1.0f), std::clamp(style.color.g, 0.0f, 1.0f),
                                          std::clamp(style.color.b, 0.0f, 1.0f), std::clamp(style.color.a, 0.0f, 1.0f)};
    Layer canvas{image.width, image.height,
                 std::vector<float>(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0.0f)};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        const int baseline = layout.metrics.baseline + static_cast<int>(i) * layout.metrics.lineHeight;
        const int lineX = layout.LineX(line);
        for (const Run& run : line.runs) {
            if (!run.emoji) {
                // RenderRun puts the baseline Ascent() rows below the top of its image, so the
                // image starts that far above the line's baseline.
                Over(canvas, layout.Main().RenderRun(run.utf8), letterTint, lineX + run.x, baseline - layout.Main().Ascent());
                continue;
            }
            const Font& emoji = layout.Emoji();
            const double scale = layout.EmojiScale();
            const Layer& glyphs = emojiCache().Get(emoji, run.utf8, scale);
            const int left = lineX + run.x;
            // Scaling the ascent like the bitmap puts emoji and letters on the same baseline.
            const int top = baseline - static_cast<int>(std::lround(emoji.Ascent() * scale));
            // Emoji keep their own colours; of the style's colour only the alpha applies to them.
            if (letterTint[3] >= 1.0f) {
                Over(canvas, glyphs, left, top);
                continue;
            }
            // Fades a copy, since the original belongs to the cache and serves later labels. All
            // four channels are multiplied because the layer is premultiplied.
            Layer faded = glyphs;
            for (float& v : faded.px) v *= letterTint[3];
            Over(canvas, faded, left, top);
        }
    }

    image.rgba.assign(canvas.px.size(), 0);
    for (std::size_t i = 0; i + 3 < canvas.px.size(); i += 4) {
        const float a = canvas.px[i + 3];
        // Untouched pixels stay at the zeros assigned above, and the division below never sees an
        // alpha of 0.
        if (a <= 0.0f) continue;
        const float unpremultiply = 1.0f / a;
        // Turns the colour back to straight alpha: a stored 0.25 at alpha 0.5 becomes 0.5, written
        // as 128.
        for (std::size_t c = 0; c < 3; ++c) image.rgba[i + c] = ToByte(canvas.px[i + c] * unpremultiply);
        image.rgba[i + 3] = ToByte(a);
    }
    return image;
}

}  // namespace engine
