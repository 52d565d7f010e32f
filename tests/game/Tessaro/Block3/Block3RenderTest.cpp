// The layered component block drawn through a real canvas offscreen (Mesa llvmpipe): its layer
// components show in component order, a disabled one vanishes at the next frame and comes back
// when enabled, and an image component draws its blurred copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <stb_image_write.h>

#include "engine/platform/Screen.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiTestSupport.h"
#include "Tessaro/Block3/Block3.h"
#include "Tessaro/Block3/Border.h"
#include "Tessaro/Block3/Image.h"
#include "Tessaro/Block3/Shadow.h"
#include "Tessaro/Block3/SolidColor.h"
#include "Tessaro/Gaussian.h"

namespace Tessaro3Test {
namespace {

using engine::Color;
using namespace Tessaro::Tessaro3;

// Draws a UI canvas offscreen and checks single pixels. A test builds a block with MakeBlock, adds
// layer components to its object, calls Draw for one frame and reads colours with At. The screen
// is set to the same 160 by 120 pixels as the target, so canvas units and pixels match and the
// expected positions can be worked out by hand.
class Block3RenderTest : public engine_test::GlRenderTest {
protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        GlRenderTest::SetUp();
        // A skip in the base SetUp ends just that function, so this one has to return by itself or
        // the set-up below would still run.
        if (IsSkipped()) return;
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::Screen::SetVirtual(W, H, engine::Screen::DefaultDpi);
    }
    // The block sits in the middle of a new canvas of scale 1, which fixes its pixels: a width of
    // 100 leaves (160 - 100) / 2 = 30 free on either side.
    static Block3* MakeBlock(glm::vec2 size) {
        engine_test::RectSpec spec;
        spec.sizeDelta = size;
        engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", 1.0f);
        return engine_test::MakeRect(canvas, "Block", spec)->AddComponent<Block3>();
    }
    // One frame of the canvas into a cleared transparent target; rows from the bottom.
    static std::vector<Color> Draw() {
        engine::RenderTexture target(W, H);
        engine::RenderTexture::SetActive(&target);
        engine::Graphics::ClearRenderTarget(true, true, Color::Clear());
        engine::CanvasRenderer::Render(W, H);
        std::vector<Color> pixels = target.ReadPixels();
        // Unset the target before the return destroys it, so that no pointer to a dead local stays
        // active.
        engine::RenderTexture::SetActive(nullptr);
        return pixels;
    }
    // Row 0 is the bottom one. An index past the end throws, but an x of W or more reads from the
    // next row up.
    static Color At(const std::vector<Color>& pixels, int x, int y) { return pixels.at(static_cast<std::size_t>(y * W + x)); }
};

TEST_F(Block3RenderTest, LayerComponentsShowInTheirOrderAndOnlyWhileEnabled) {
    Block3* block = MakeBlock({100, 60});  // pixels 30..129 by 30..89
    block->SetCornersRadius({50, 50, 50, 50});  // clamped to 30: the ends are half circles
    auto* shadow = block->gameObject()->AddComponent<Shadow>();
    // Moved down by 10, the shadow covers rows 20..79 and shows by itself in rows 20..29, below
    // the block. The probe at y = 25 falls there.
    shadow->SetPosition({0, -10});
    auto* fill = block->gameObject()->AddComponent<SolidColor>();
    fill->SetColor({1, 1, 1, 1});
    auto* border = block->gameObject()->AddComponent<Border>();
    border->SetWidth(4);
    border->SetColor({0, 0, 1, 1});
    auto* tint = block->gameObject()->AddComponent<SolidColor>();
    tint->SetColor({1, 0, 0, 0.5f});
    // The tint is the last component, so it lies over the fill and the border once enabled.
    tint->SetEnabled(false);

    std::vector<Color> pixels = Draw();
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 80, 25), Color::Black(), 3.0f / 255.0f) << "shadow below";
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 80, 60), Color::White(), 3.0f / 255.0f) << "fill";
    // The border lies inside the edge: with a width of 4 it takes the top rows 86..89.
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 80, 87), (Color{0, 0, 1, 1}), 3.0f / 255.0f) << "border";
    // The left end is a circle of radius 30 around (60, 60). The middle of pixel (36, 84) is 23.5
    // left and 24.5 up from there, about 34 away, so neither the block nor its lower shadow
    // reaches it.
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 36, 84), Color::Clear(), 3.0f / 255.0f)
        << "outside the round end (a corner radius of 30)";

    tint->SetEnabled(true);
    border->SetEnabled(false);
    pixels = Draw();
    // Red at half alpha over white: red stays 0.5 + 0.5 = 1, green and blue keep half of the
    // white.
    const Color tinted{1, 0.5f, 0.5f, 1};
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 80, 60), tinted, 3.0f / 255.0f) << "the tint on top";
    EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, At(pixels, 80, 87), tinted, 3.0f / 255.0f) << "no border";

    // Writes the second frame to a PNG for viewing when the variable holds a path; otherwise this
    // part is skipped.
    if (const char* path = std::getenv("VOLTRIK_BLOCK3_PICTURE")) {
        std::vector<std::uint8_t> rgb;
        // PNG rows run from the top, the pixels from the bottom, hence the countdown.
        for (int y = H - 1; y >= 0; --y)
            for (int x = 0; x < W; ++x) {
                const Color c = At(pixels, x, y);
                // The colours already carry their alpha, so the light grey page is added by the
                // uncovered share alone.
                const float page = 0.9f * (1 - c.a);
                for (float v : {c.r + page, c.g + page, c.b + page})
                    rgb.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            }
        EXPECT_NE(stbi_write_png(path, W, H, 3, rgb.data(), W * 3), 0) << path;
    }
}

TEST_F(Block3RenderTest, AnImageComponentDrawsItsBlurredCopy) {
    // Black on the left half, white on the right: blurred, each row is the 1D convolution of the
    // step, the columns stay as they are.
    auto texture = std::make_unique<engine::Texture2D>(32, 16);
    std::vector<Color> texels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) texels.push_back(x < 16 ? Color::Black() : Color::White());
    texture->SetPixels(texels);
    texture->Apply();

    Block3* block = MakeBlock({32, 16});  // pixels 64..95 by 52..67
    auto* image = block->gameObject()->AddComponent<Image>();
    image->SetTexture(texture.get());
    image->SetSizing(Tessaro::ImageSizingType::Stretch);
    image->SetBlurRadius(4.0f / 32.0f);  // 4 taps of one pixel
    image->SetBlurQuality(3);
    const std::vector<Color> pixels = Draw();
    // An assert, since the next line dereferences the blurred copy.
    ASSERT_NE(image->blur().blurred(), nullptr);
    EXPECT_EQ(image->blur().blurred()->width(), 32);

    // Entries 0, 5, 10, 15 and 20 serve as the weights of offsets 0 to 4, mirrored by abs for the
    // negative side. Dividing by their total makes them sum to one, so a factor common to them
    // cancels out.
    const std::vector<float> quad = Tessaro::Gaussian::GenerateKernelFlatQuad(4, 4.0f / 3.0f, true);
    double total = 0;
    for (int i = -4; i <= 4; ++i) total += quad[static_cast<std::size_t>(std::abs(i) * 5)];
    for (int x = 0; x < 32; ++x) {
        double white = 0;
        // Clamping repeats the edge texels. The blend spans x = 12..19: at 11 the furthest tap is
        // texel 15, still black, and at 20 the nearest black one is out of reach.
        for (int i = -4; i <= 4; ++i)
            if (std::clamp(x + i, 0, 31) >= 16) white += quad[static_cast<std::size_t>(std::abs(i) * 5)] / total;
        // The bottom, a middle and the top row must agree, as the image does not vary vertically.
        for (int y : {52, 60, 67})
            EXPECT_NEAR(At(pixels, 64 + x, y).r, white, 3.0 / 255.0) << "pixel (" << 64 + x << ", " << y << ")";
    }
}

}  // namespace
}  // namespace Tessaro3Test
