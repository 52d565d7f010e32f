// Gradient lookup textures and the gradient hash: the texels a texture holds, its sampling
// settings, the cache of its owner, and which changes of a gradient the hash tells apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Gradient.h"
#include "Tessaro/GradientExtension.h"
#include "Tessaro/GradientResolution.h"
#include "Tessaro/GradientTexture.h"

namespace TessaroTest {
namespace {

using engine::Color;
using engine::Gradient;
using Tessaro::GradientTexture;

// Black to white in alpha and colour: texel i of an N texture is i / N in every channel.
Gradient RampFadingIn() {
    Gradient g;
    // Colour and alpha have separate key lists: the fade in alpha comes from the second list, not
    // from the two colours.
    g.SetKeys({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    return g;
}

class GradientTextureSizeTest : public ::testing::TestWithParam<Tessaro::GradientResolution> {};

TEST_P(GradientTextureSizeTest, TexelIHoldsTheGradientAtIOverN) {
    // The enumerator's underlying number is the texel count itself, as the height check below
    // confirms.
    const int n = static_cast<int>(GetParam());
    GradientTexture holder;
    engine::Texture2D* t = holder.Get(RampFadingIn(), n);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), n);
    EXPECT_EQ(t->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(t->mipChain());
    EXPECT_EQ(t->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(t->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_TRUE(t->isReadable());
    // Both ends, the second texel and the middle. The last texel holds (n - 1) / n and not 1: with
    // 16 texels it is 15/16 = 0.9375.
    for (int i : {0, 1, n / 2, n - 1}) {
        const float expected = static_cast<float>(i) / static_cast<float>(n);
        const Color c = t->GetPixel(0, i);
        // A channel is stored in 8 bits, so rounding to the nearest 1/255 may move it by half a
        // step; the extra 1e-6 covers float error.
        EXPECT_NEAR(c.r, expected, 0.5f / 255.0f + 1e-6f) << "texel " << i;
        EXPECT_NEAR(c.a, expected, 0.5f / 255.0f + 1e-6f) << "texel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GradientTextureSizeTest,
                         ::testing::Values(Tessaro::GradientResolution::K16, Tessaro::GradientResolution::K32,
                                           Tessaro::GradientResolution::K64, Tessaro::GradientResolution::K128,
                                           Tessaro::GradientResolution::K256, Tessaro::GradientResolution::K512),
                         [](const auto& info) { return "K" + std::to_string(static_cast<int>(info.param)); });

TEST(GradientTextureTest, SixteenTexelsSampleTheStepsOfAFixedGradientAtISixteenths) {
    // Steps at 1/16 and 15/16: texel 0 samples 0 (red), 1 samples 1/16 (still red, on the key),
    // 2 to 15 sample 2/16 .. 15/16 (green; 15/16 is on the second key), and 1 is never sampled.
    Gradient g;
    // The blue key at time 1 is there to be missed: it would show in the last texel if sampling
    // ran to 1 instead of 15/16. One alpha key keeps the alpha at 1 throughout.
    g.SetKeys({{Color::Red(), 1.0f / 16.0f}, {Color::Green(), 15.0f / 16.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}});
    // In this mode a time takes the colour of the next key at or after it. With blending, texels 2
    // to 14 would be mixtures of red and green.
    g.mode = engine::GradientMode::Fixed;
    // Bake is called directly, so no owner and no cache take part.
    const auto t = GradientTexture::Bake(g, 16);
    EXPECT_EQ(t->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(t->GetPixel(0, 1), Color::Red());
    for (int i = 2; i < 16; ++i) EXPECT_EQ(t->GetPixel(0, i), Color::Green()) << "texel " << i;
}

TEST(GradientTextureTest, TheOwnerBakesOnceAndKeepsTheTextureThroughChanges) {
    GradientTexture holder;
    EXPECT_EQ(holder.texture(), nullptr);
    Gradient g = RampFadingIn();
    engine::Texture2D* first = holder.Get(g, 32);
    // The gradient and the resolution both change before the second Get, so a rebake caused by
    // either one would show in the checks below.
    g.SetKeys({{Color::Red(), 0.0f}}, {{1.0f, 0.0f}});
    engine::Texture2D* second = holder.Get(g, 64);
    EXPECT_EQ(first, second);
    EXPECT_EQ(holder.texture(), first);
    EXPECT_EQ(second->height(), 32) << "a later resolution does not rebake";
    // Texel 16 of 32 samples the ramp at 16/32 = 0.5; a rebake from the red gradient would give 1.
    EXPECT_NEAR(second->GetPixel(0, 16).r, 0.5f, 1.0f / 255.0f) << "a later gradient does not rebake";

    GradientTexture copy = holder;
    EXPECT_EQ(copy.texture(), nullptr) << "a copied owner bakes its own texture";
    // The holder still keeps the first texture alive, so a different pointer here really means a
    // second texture and not a reused address.
    EXPECT_NE(copy.Get(g, 16), first);
}

TEST(GradientTextureTest, AResolutionOutsideTheListBakesNothing) {
    // Zero, one below the smallest size, a value between two sizes, one above the largest, and a
    // valid size with its sign flipped.
    for (int bad : {0, 15, 100, 1024, -16}) {
        GradientTexture holder;
        EXPECT_THROW(holder.Get(RampFadingIn(), bad), engine::ArgumentOutOfRange) << bad;
        // The failed call must leave the owner empty, as if Get had not been called.
        EXPECT_EQ(holder.texture(), nullptr);
    }
}

// ---- the hash ----------------------------------------------------------------------------

TEST(GradientHashTest, EqualGradientsHashEqualAndEveryChangeShows) {
    const Gradient base = RampFadingIn();
    // The second gradient is built separately, so equal hashes come from equal contents and not
    // from the same object.
    EXPECT_EQ(Tessaro::GradientExtension::GetHash(base), Tessaro::GradientExtension::GetHash(RampFadingIn()));
    EXPECT_FALSE(Tessaro::GradientExtension::GetHash(base).isZero());

    struct Change {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(Gradient&);
    };
    // Each entry alters the base in one respect. Swapping the colour keys keeps the same set of
    // keys and changes only their order. -0.0f compares equal to 0.0f, so the last entry shows
    // that the hash goes by the representation and not by numeric equality.
    const Change changes[] = {
        {"colour", [](Gradient& g) { g.colorKeys[1].color.g = 0.99f; }},
        {"colour key alpha", [](Gradient& g) { g.colorKeys[0].color.a = 0.5f; }},
        {"colour time", [](Gradient& g) { g.colorKeys[1].time = 0.9f; }},
        {"alpha", [](Gradient& g) { g.alphaKeys[0].alpha = 0.01f; }},
        {"alpha time", [](Gradient& g) { g.alphaKeys[1].time = 0.5f; }},
        {"key order", [](Gradient& g) { std::swap(g.colorKeys[0], g.colorKeys[1]); }},
        {"extra key", [](Gradient& g) { g.alphaKeys.push_back({1.0f, 1.0f}); }},
        {"mode", [](Gradient& g) { g.mode = engine::GradientMode::Fixed; }},
        {"colour space", [](Gradient& g) { g.colorSpace = engine::ColorSpace::Linear; }},
        {"negative zero", [](Gradient& g) { g.colorKeys[0].time = -0.0f; }},
    };
    // The base hash goes in first and each new hash is compared with all before it, so the changes
    // must differ from the base and also from one another.
    std::vector<std::string> seen = {Tessaro::GradientExtension::GetHash(base).ToString()};
    for (const Change& c : changes) {
        // A fresh copy for each change, otherwise the changes would pile up and a hash that missed
        // one could still look different.
        Gradient g = base;
        c.apply(g);
        const std::string h = Tessaro::GradientExtension::GetHash(g).ToString();
        EXPECT_EQ(h.size(), 32u);
        for (const std::string& other : seen) EXPECT_NE(h, other) << c.name;
        seen.push_back(h);
    }
}

}  // namespace
}  // namespace TessaroTest
