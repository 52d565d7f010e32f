// TextTexture: rasterises on first use and again only when the text or the style changed.
#include <gtest/gtest.h>

#include "engine/text/TextTexture.h"
#include "engine/text/TextTestSupport.h"

namespace engine_test {
namespace {

using engine::TextTexture;

// Checks that a text label turns its text and style into pixels lazily, and that its GPU texture
// mirrors those pixels. Setters only mark the label stale. The next Image() or Texture() call does
// the work and raises Version(), which makes the version number a count of rasterisations. Both
// tests use that count to tell a real redraw from a cached result, so the order of setters, draws
// and version checks matters.
class TextTextureTest : public TextTest {};

TEST_F(TextTextureTest, RasterisesOnlyWhenTextOrStyleChange) {
    engine::TextStyle style;
    style.size = 16;
    TextTexture label;
    EXPECT_EQ(label.Version(), 0u);
    EXPECT_TRUE(label.IsStale());
    EXPECT_EQ(label.Image().width, 0) << "a new label shows nothing";
    EXPECT_EQ(label.Version(), 1u);

    label.SetText("Score: 10");
    label.SetStyle(style);
    // Takes a copy of the pixels, because later draws replace the contents of the label's image
    // and the comparisons below need the old ones.
    const std::vector<std::uint8_t> first = label.Image().rgba;
    EXPECT_EQ(label.Version(), 2u) << "two changes between draws cost one rasterisation";

    // Setting what is already there, and drawing again, keep the pixels.
    label.SetText("Score: 10");
    label.SetStyle(style);
    label.Image();
    label.Image();
    EXPECT_FALSE(label.IsStale());
    EXPECT_EQ(label.Version(), 2u);

    // The lambdas capture nothing, which lets them convert to plain function pointers. They edit
    // one shared style, so changes add up: the alignment step still has red text at size 24.
    struct Change {
        const char* what;
        void (*apply)(TextTexture&, engine::TextStyle&);
    };
    const Change changes[] = {
        {"colour", [](TextTexture& t, engine::TextStyle& s) { s.color = engine::Color::Red(); t.SetStyle(s); }},
        {"size", [](TextTexture& t, engine::TextStyle& s) { s.size = 24; t.SetStyle(s); }},
        {"text", [](TextTexture& t, engine::TextStyle&) { t.SetText("Score: 11"); }},
        {"alignment", [](TextTexture& t, engine::TextStyle& s) { s.alignment = engine::TextAlignment::Right; t.SetStyle(s); }},
    };
    std::uint64_t version = label.Version();
    std::vector<std::uint8_t> previous = first;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(label, style);
        EXPECT_TRUE(label.IsStale());
        const engine::TextImage& image = label.Image();
        EXPECT_EQ(label.Version(), ++version);
        // Realigning a single line may leave its pixels as they were, so only the version is
        // checked for that case.
        if (std::string(c.what) != "alignment") {
            EXPECT_NE(image.rgba, previous);
        }
        previous = image.rgba;
    }
    EXPECT_EQ(label.Metrics().lineCount, 1);
    EXPECT_EQ(label.Version(), version);
}

TEST_F(TextTextureTest, TheTextureHoldsTheImageTopRowUpAndFollowsChanges) {
    engine::TextStyle style;
    style.size = 16;
    TextTexture label("Hi", style);
    engine::Texture2D* texture = label.Texture();
    ASSERT_NE(texture, nullptr);
    const engine::TextImage& image = label.Image();
    ASSERT_EQ(texture->width(), image.width);
    ASSERT_EQ(texture->height(), image.height);
    // Every texel equals the image pixel of the mirrored row: the image's top is the texture's top.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // In a 20-row image, texel row 0 is compared with image row 19. The tolerance of 0.001
            // is below one 8-bit step (about 0.0039), so an alpha off by one level fails.
            const std::uint8_t* p = image.Pixel(x, image.height - 1 - y);
            ASSERT_NEAR(texture->GetPixel(x, y).a, p[3] / 255.0f, 1e-3f) << x << ", " << y;
        }
    EXPECT_EQ(label.Texture(), texture) << "nothing changed: the same texture, no new rasterisation";
    EXPECT_EQ(label.Version(), 1u);
    // Saved now because image is a reference to the label's own data, which the longer text will
    // change.
    const int narrow = image.width;

    label.SetText("Hi there");
    engine::Texture2D* wider = label.Texture();
    ASSERT_NE(wider, nullptr);
    EXPECT_EQ(wider->width(), label.Image().width);
    EXPECT_GT(wider->width(), narrow);

    label.SetText("");
    EXPECT_EQ(label.Texture(), nullptr) << "an empty label has no texture";
}

}  // namespace
}  // namespace engine_test
