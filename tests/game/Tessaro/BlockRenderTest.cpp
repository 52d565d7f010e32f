// Blocks drawn through a real canvas offscreen (Mesa llvmpipe): the refresh writes the material,
// the canvas renderer draws its first pass over the quad plus expansion, and the blurred image
// comes from the render texture the blur pass filled once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/render/RenderTestSupport.h"
#include "Tessaro/Block/Block.h"

namespace TessaroTest {
namespace {

using engine::Color;
using Tessaro::Tessaro1::BgSzType;
using Tessaro::Tessaro1::Block;
using Tessaro::Tessaro1::GradientType;

class BlockRenderTest : public engine_test::GlRenderTest {
protected:
    static constexpr int W = 240, H = 120;

    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::Screen::SetVirtual(W, H, engine::Screen::DefaultDpi);
    }

    // A block centred at `centre` (layout units from the bottom-left corner).
    static Block* MakeBlock(engine::GameObject* canvas, glm::vec2 centre, glm::vec2 size) {
        return engine_test::MakeRect(canvas, "Block", {{0, 0}, {0, 0}, centre, size, {0.5f, 0.5f}})->AddComponent<Block>();
    }
    static Color At(const std::vector<Color>& pixels, int x, int y) { return pixels.at(static_cast<std::size_t>(y * W + x)); }
};

TEST_F(BlockRenderTest, ACanvasDrawsShapeBorderShadowBlurredImageAndGradient) {
    engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", 2.0f);  // 120 x 60 layout units

    // A card: red, a blue border, rounded, with a soft shadow falling below.
    Block* card = MakeBlock(canvas, {22, 32}, {30, 30});
    card->SetBackgroundColor({0.9f, 0.1f, 0.1f, 1});
    card->border.SetColor({0.1f, 0.2f, 0.9f, 1});
    card->border.SetWidth(3);
    card->border.SetRadius({8, 8, 8, 8});
    card->shadow.SetColor({0, 0, 0, 0.6f});
    card->shadow.SetBlur(4);
    card->shadow.SetPosition({0, -4});
    card->SetExpansion({10, 10});

    // A checkerboard, blurred once: its middle turns to the mean of its squares.
    engine::Texture2D checker(8, 8);
    checker.SetFilterMode(engine::FilterMode::Point);
    std::vector<Color> texels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texels.push_back((x + y) % 2 == 0 ? Color::White() : Color::Black());
    checker.SetPixels(texels);
    checker.Apply();
    Block* photo = MakeBlock(canvas, {60, 30}, {30, 30});
    photo->backgroundImage.SetImage(&checker);
    photo->backgroundImage.SetSizing(BgSzType::Cover);
    photo->backgroundImage.SetBlur({4, 1, 32});
    photo->border.SetRadius({15, 15, 15, 15});

    // A linear gradient from left (black) to right (white).
    Block* ramp = MakeBlock(canvas, {98, 30}, {30, 30});
    engine::Gradient g;
    g.SetKeys({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}});
    ramp->backgroundGradient.SetGradient(g);
    ramp->backgroundGradient.SetType(GradientType::Linear);
    ramp->backgroundGradient.SetSize({0.5f, 0.5f});
    ramp->border.SetRadius({4, 4, 4, 4});

    engine::RenderTexture target(W, H);
    engine::RenderTexture::SetActive(&target);
    const Color paper{0.95f, 0.95f, 0.95f, 1};
    engine::Graphics::ClearRenderTarget(true, true, paper);
    engine::CanvasRenderer::Render(W, H);
    std::vector<Color> pixels = target.ReadPixels();
    engine::RenderTexture::SetActive(nullptr);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(W * H));

    // The card spans pixels 14 .. 74 across, 34 .. 94 up; its border is 6 pixels wide.
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 44, 64), (Color{0.9f, 0.1f, 0.1f, 1})) << "fill";
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 17, 64), (Color{0.1f, 0.2f, 0.9f, 1})) << "border";
    EXPECT_LT(At(pixels, 44, 28).r, paper.r - 0.1f) << "the shadow falls below the card, beyond the quad";
    EXPECT_GT(At(pixels, 44, 28).r, 0.2f) << "softly";
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 44, 112), paper) << "nothing far above";
    // The rounded corner leaves its outer tip uncovered (only a little shadow there).
    EXPECT_GT(At(pixels, 15, 93).r, 0.6f);

    // The blurred checkerboard: grey in the middle; a circle, so its corners show paper.
    const Color middle = At(pixels, 120, 60);
    EXPECT_NEAR(middle.r, 0.5f, 0.12f) << "blurred, not a sharp square";
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 92, 32), paper);
    ASSERT_NE(photo->blurredImage(), nullptr);
    EXPECT_EQ(photo->blurredImage()->width(), 32);
    const std::vector<Color> blurred = [&] {
        engine::RenderTexture::SetActive(photo->blurredImage());
        auto texelsOut = photo->blurredImage()->ReadPixels();
        engine::RenderTexture::SetActive(nullptr);
        return texelsOut;
    }();
    ASSERT_FALSE(blurred.empty());
    float lo = 1, hi = 0;
    for (const Color& c : blurred) lo = std::min(lo, c.r), hi = std::max(hi, c.r);
    EXPECT_GT(lo, 0.1f) << "a sharp copy would hold black";
    EXPECT_LT(hi, 0.9f) << "and white";

    // The ramp: darker on the left than on the right, mid-grey in the middle.
    const Color left = At(pixels, 172, 60), centre = At(pixels, 196, 60), right = At(pixels, 220, 60);
    EXPECT_LT(left.r, centre.r);
    EXPECT_LT(centre.r, right.r);
    EXPECT_NEAR(centre.r, 0.5f, 0.03f);

    // Set VOLTRIK_BLOCK_CANVAS_PICTURE to a PNG path to keep the picture.
    if (const char* path = std::getenv("VOLTRIK_BLOCK_CANVAS_PICTURE")) {
        std::vector<std::uint8_t> rgb;
        for (int y = H - 1; y >= 0; --y)
            for (int x = 0; x < W; ++x) {
                const Color c = At(pixels, x, y);
                for (float v : {c.r, c.g, c.b})
                    rgb.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            }
        EXPECT_NE(stbi_write_png(path, W, H, 3, rgb.data(), W * 3), 0) << path;
    }

    // An unchanged frame refreshes nothing: the blur ran once.
    const auto version = photo->blockMaterial()->version();
    engine::RenderTexture::SetActive(&target);
    engine::CanvasRenderer::Render(W, H);
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(photo->blockMaterial()->version(), version);
}

}  // namespace
}  // namespace TessaroTest
