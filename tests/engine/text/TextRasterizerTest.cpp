// TextRasterizer: the size and ink of plain text, colour emoji from the emoji face next to text
// in the text colour, presentation selectors, wrapping, alignment and the empty cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/Utf8.h"
#include "engine/text/TextTestSupport.h"

namespace engine_test {
namespace {

using engine::Color;
using engine::TextAlignment;
using engine::TextImage;
using engine::TextRasterizer;
using engine::TextStyle;

TextStyle Style(int size, Color color = Color::White()) {
    TextStyle s;
    s.size = size;
    s.color = color;
    return s;
}

class TextRasterizerTest : public TextTest {};

TEST_F(TextRasterizerTest, PlainTextHasSensibleSizeAndInk) {
    for (int size : {12, 16, 32}) {
        SCOPED_TRACE(size);
        const TextImage image = TextRasterizer::Rasterize("Hello", Style(size));
        EXPECT_GT(image.width, size * 2);
        EXPECT_LT(image.width, size * 4);
        EXPECT_GE(image.height, size);
        EXPECT_LT(image.height, size * 3 / 2 + 2);
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
        EXPECT_EQ(image.metrics.lineCount, 1);
        EXPECT_GT(image.metrics.baseline, image.height / 2);
        EXPECT_LT(image.metrics.baseline, image.height);
        const InkStats ink = Ink(image, 0, image.width, White);
        EXPECT_GT(ink.inked, image.width * image.height / 10);
        EXPECT_EQ(ink.offColour, 0) << "plain letters take exactly the text colour";

        const engine::TextMetrics measured = TextRasterizer::Measure("Hello", Style(size));
        EXPECT_EQ(measured.width, image.width);
        EXPECT_EQ(measured.height, image.height);
    }
}

TEST_F(TextRasterizerTest, NothingToDrawGivesAnEmptyImage) {
    for (const auto& [text, size] : std::vector<std::pair<std::string, int>>{{"", 16}, {"\r", 16}, {"Hello", 0}}) {
        SCOPED_TRACE(text + " at " + std::to_string(size));
        const TextImage image = TextRasterizer::Rasterize(text, Style(size));
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_TRUE(image.rgba.empty());
        EXPECT_EQ(image.metrics.lineCount, 0);
    }
    // Empty lines still take their height.
    const TextImage newline = TextRasterizer::Rasterize("\n", Style(16));
    EXPECT_EQ(newline.width, 0);
    EXPECT_EQ(newline.metrics.lineCount, 2);
    EXPECT_GT(newline.metrics.height, 0);
    EXPECT_TRUE(newline.rgba.empty());
}

// The debug screen's status icons and memory readout: each emoji comes out in colour where it
// stands, and the text after it keeps the text colour.
TEST_F(TextRasterizerTest, EmojiRenderInColourBesideTextInTheTextColour) {
    struct Case {
        const char* text;
        const char* emoji;  // the leading emoji alone
    };
    const std::vector<Case> cases{{"⛔️", "⛔"}, {"⚠️", "⚠️"}, {"✅", "✅"}, {"💽 095 MB", "💽"}};
    const Color textColour(0.2f, 0.6f, 1.0f);
    const std::uint8_t textRgb[3] = {51, 153, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextImage image = TextRasterizer::Rasterize(c.text, Style(24, textColour));
        const int emojiWidth = TextRasterizer::Measure(c.emoji, Style(24)).width;
        ASSERT_GT(emojiWidth, 10);
        ASSERT_LE(emojiWidth, image.width);

        const InkStats emoji = Ink(image, 0, emojiWidth, textRgb);
        EXPECT_GT(emoji.coloured, emojiWidth * image.height / 20) << "the emoji is in colour";
        EXPECT_GT(emoji.offColour, emojiWidth * image.height / 4) << "the emoji keeps its own colours";

        const InkStats rest = Ink(image, emojiWidth + 1, image.width, textRgb);
        if (image.width > emojiWidth + 8) {
            EXPECT_GT(rest.inked, 20) << "the text after the emoji is drawn";
            EXPECT_EQ(rest.offColour, 0) << "and in the text colour";
        }
    }
}

TEST_F(TextRasterizerTest, VariationSelectorsChooseTheFaceAndAreNotDrawn) {
    // U+FE0F after a character that is an emoji anyway changes nothing at all.
    for (const auto& [with, without] : std::vector<std::pair<std::string, std::string>>{
             {"⛔️", "⛔"}, {"✅️ ok", "✅ ok"}, {"💽️ 095 MB", "💽 095 MB"}}) {
        SCOPED_TRACE(with);
        const TextImage a = TextRasterizer::Rasterize(with, Style(20));
        const TextImage b = TextRasterizer::Rasterize(without, Style(20));
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.rgba, b.rgba);
    }
    // The warning sign is in the text face too: plain, it is a letter in the text colour; with
    // U+FE0F it is the colour emoji; with U+FE0E it stays a letter.
    const TextImage plain = TextRasterizer::Rasterize("⚠", Style(20));
    const TextImage emoji = TextRasterizer::Rasterize("⚠️", Style(20));
    const TextImage text = TextRasterizer::Rasterize("⚠︎", Style(20));
    EXPECT_EQ(Ink(plain, 0, plain.width, White).offColour, 0);
    EXPECT_GT(Ink(emoji, 0, emoji.width, White).coloured, 20);
    EXPECT_EQ(text.rgba, plain.rgba);
}

TEST_F(TextRasterizerTest, UnknownCharactersDrawTheTextFacesMissingGlyphBox) {
    // U+E000 (private use) is in neither face.
    const TextImage image = TextRasterizer::Rasterize("\xEE\x80\x80", Style(20));
    EXPECT_GT(image.width, 4);
    const InkStats ink = Ink(image, 0, image.width, White);
    EXPECT_GT(ink.inked, 10);
    EXPECT_EQ(ink.offColour, 0);
    // Malformed UTF-8 is drawn as replacement characters, not skipped or crashed on.
    EXPECT_GT(TextRasterizer::Rasterize("a\xFF\xC3", Style(20)).width, TextRasterizer::Rasterize("a", Style(20)).width);
}

TEST_F(TextRasterizerTest, WrappingAtMaxWidthBreaksAtSpacesAndCutsLongWords) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    TextStyle style = Style(16);
    const engine::TextMetrics oneLine = TextRasterizer::Measure(sentence, style);
    ASSERT_EQ(oneLine.lineCount, 1);

    for (float maxWidth : {200.0f, 100.0f, 60.0f}) {
        SCOPED_TRACE(maxWidth);
        style.maxWidth = maxWidth;
        const TextImage wrapped = TextRasterizer::Rasterize(sentence, style);
        EXPECT_GT(wrapped.metrics.lineCount, 1);
        EXPECT_LE(wrapped.width, static_cast<int>(maxWidth));
        EXPECT_EQ(wrapped.height, oneLine.height + (wrapped.metrics.lineCount - 1) * wrapped.metrics.lineHeight);
        EXPECT_GE(wrapped.metrics.lineCount, oneLine.width / static_cast<int>(maxWidth));
    }
    style.maxWidth = 100.0f;
    const int lines100 = TextRasterizer::Measure(sentence, style).lineCount;
    style.maxWidth = 60.0f;
    EXPECT_GT(TextRasterizer::Measure(sentence, style).lineCount, lines100);

    // A word wider than the whole line is cut between characters.
    style.maxWidth = 30.0f;
    const engine::TextMetrics cut = TextRasterizer::Measure("Supercalifragilistic", style);
    EXPECT_GT(cut.lineCount, 2);
    EXPECT_LE(cut.width, 30);

    // Line breaks and line spacing.
    TextStyle spaced = Style(16);
    EXPECT_EQ(TextRasterizer::Measure("one\ntwo\nthree", spaced).lineCount, 3);
    const int normal = TextRasterizer::Measure("one\ntwo", spaced).height;
    spaced.lineSpacing = 2.0f;
    EXPECT_GT(TextRasterizer::Measure("one\ntwo", spaced).height, normal);
}

TEST_F(TextRasterizerTest, LinesAlignWithinTheWidestLine) {
    struct Case {
        TextAlignment alignment;
        int expectedLeft;  // where the short first line starts, in 1/2 of the free width
    };
    for (const Case& c : std::vector<Case>{{TextAlignment::Left, 0}, {TextAlignment::Center, 1}, {TextAlignment::Right, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextStyle style = Style(16);
        style.alignment = c.alignment;
        const TextImage image = TextRasterizer::Rasterize("ab\nthis line is wide", style);
        const int shortWidth = TextRasterizer::Measure("ab", Style(16)).width;
        const int free = image.width - shortWidth;
        ASSERT_GT(free, 40);
        const auto [first, last] = InkSpan(image, 0, image.metrics.lineHeight);
        const int expected = free * c.expectedLeft / 2;
        EXPECT_NEAR(first, expected, 3);
        EXPECT_NEAR(last, expected + shortWidth, 4);
    }
}

TEST_F(TextRasterizerTest, TextColourAndAlphaAreApplied) {
    const TextImage half = TextRasterizer::Rasterize("Hi ✅", Style(20, Color(1.0f, 0.0f, 0.0f, 0.5f)));
    int maxAlpha = 0;
    for (std::size_t i = 3; i < half.rgba.size(); i += 4) maxAlpha = std::max<int>(maxAlpha, half.rgba[i]);
    EXPECT_NEAR(maxAlpha, 128, 1) << "alpha scales letters and emoji alike";
    const std::uint8_t red[3] = {255, 0, 0};
    const int hiWidth = TextRasterizer::Measure("Hi", Style(20)).width;
    EXPECT_EQ(Ink(half, 0, hiWidth, red).offColour, 0);
}

TEST(Utf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const std::vector<Case> cases{
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xF0\x9F\x92\xBD", U"\U0001F4BD"},
        {"\xC3", U"\uFFFD"},                  // cut short
        {"\xC0\xAF", U"\uFFFD"},              // overlong
        {"\xED\xA0\x80x", U"\uFFFDx"},        // a surrogate
        {"\xE2\x9Cx", U"\uFFFDx"},            // cut short before an ASCII byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8::Decode(c.bytes), c.expected) << c.bytes;
        std::string round;
        for (char32_t cp : c.expected) engine::Utf8::Append(round, cp);
        EXPECT_EQ(engine::Utf8::Decode(round), c.expected);
    }
}

}  // namespace
}  // namespace engine_test
