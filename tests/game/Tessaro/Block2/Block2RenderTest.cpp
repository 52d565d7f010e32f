// A ten-layer Block2 drawn through a real canvas offscreen (Mesa llvmpipe): each layer shows at
// the points where it alone decides the colour, in slot order, composited with premultiplied
// alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Gradient.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiTestSupport.h"
#include "Tessaro/Block2/Block2.h"
#include "Tessaro/Gaussian.h"

namespace Tessaro2Test {
namespace {

using engine::Color;
using Tessaro::GradientColorType;
using Tessaro::ImageSizingType;
using Tessaro::Tessaro2::Block2;
using Tessaro::Tessaro2::BlockLayer;
using Tessaro::Tessaro2::BlockLayerType;

// The size of the target and of the virtual screen. Its middle is (80, 60), from which the pixel
// positions in the tests follow.
constexpr int W = 160, H = 120;

// Adds what the top layer lets through of the bottom one. A quarter blue {0, 0, 0.25, 0.25} over
// opaque yellow {1, 1, 0, 1} gives {0.75, 0.75, 0.25, 1}.
Color Over(Color top, Color bottom) {  // both premultiplied
    return {top.r + bottom.r * (1 - top.a), top.g + bottom.g * (1 - top.a), top.b + bottom.b * (1 - top.a),
            top.a + bottom.a * (1 - top.a)};
}

// A ramp from `a` at 0 to `b` at 1, opaque throughout by its single alpha key. It is constant only
// when both colours are the same, as for the cyan border.
engine::Gradient Constant(Color a, Color b) {
    engine::Gradient g;
    g.SetKeys({{a, 0.0f}, {b, 1.0f}}, {{1.0f, 0.0f}});
    return g;
}

class Block2RenderTest : public engine_test::GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        // A skip in the base class returns only from the base's own SetUp, so this one has to stop
        // as well and not go on without a context.
        if (IsSkipped()) return;
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        // The virtual screen is as large as the target, so at a canvas scale of 1 one unit is one
        // pixel.
        engine::Screen::SetVirtual(W, H, engine::Screen::DefaultDpi);
    }
};

TEST_F(Block2RenderTest, TenLayersShowInSlotOrderAtKnownPoints) {
    // Bottom-left, bottom-right, top-left, top-right texels.
    engine::Texture2D texture(2, 2);
    // Without filtering each texel fills a flat 10 x 10 pixel square of the 20 x 20 image, so a
    // sample reads its exact colour and no mixture with its neighbours.
    texture.SetFilterMode(engine::FilterMode::Point);
    const Color texels[4] = {{1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.5f, 0, 1, 1}};
    texture.SetPixels({texels[0], texels[1], texels[2], texels[3]});
    texture.Apply();

    engine_test::RectSpec spec;
    spec.sizeDelta = {100, 60};
    engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", 1.0f);
    Block2* block = engine_test::MakeRect(canvas, "Block", spec)->AddComponent<Block2>();
    block->cornersRadius = {12, 12, 12, 12};

    std::vector<BlockLayer> layers(10);
    auto& l = layers;
    l[0].type = BlockLayerType::Shadow;  // sharp, 10 below
    // y points up, so the shadow covers rows 20 to 79 and shows only in the ten rows beneath the
    // block, which starts at row 30.
    l[0].shadow.position = {0, -10};
    l[1].type = BlockLayerType::SolidColor;  // white, hidden by the opaque gradient above it
    l[2].type = BlockLayerType::GradientColor;  // red on the left to green on the right
    l[2].gradientColor.type = GradientColorType::Linear;
    l[2].gradientColor.gradient = Constant({1, 0, 0, 1}, {0, 1, 0, 1});
    l[3].type = BlockLayerType::Image;  // 20 x 20 in the middle
    // The layer holds a plain pointer to a local texture, which has to live until the canvas has
    // been rendered.
    l[3].image.texture = &texture;
    l[3].image.sizing = ImageSizingType::Manual;
    l[3].image.size = {20, 20};
    l[4].type = BlockLayerType::Border;  // black, 6 wide
    l[4].border.width = 6;
    l[5].type = BlockLayerType::GradientBorder;  // cyan, 2 wide, over the black one
    l[5].gradientBorder.width = 2;
    l[5].gradientBorder.gradient = Constant({0, 1, 1, 1}, {0, 1, 1, 1});
    l[6].type = BlockLayerType::Shadow;  // half magenta, 15 deep inside the edge
    l[6].shadow.inset = true;
    // Given as a plain colour, not premultiplied. The expected values below therefore use {0.5, 0,
    // 0.5, 0.5}.
    l[6].shadow.color = {1, 0, 1, 0.5f};
    l[6].shadow.spread = 15;
    l[7].type = BlockLayerType::SolidColor;  // transparent: off
    l[7].solidColor.color = Color::Clear();
    l[8].type = BlockLayerType::Shadow;  // under the block: off
    // If this shadow were drawn in its slot, it would redden the points inside the block, since it
    // would lie over the layers before it.
    l[8].shadow.color = {1, 0, 0, 0.5f};
    l[9].type = BlockLayerType::SolidColor;  // a quarter blue over everything inside
    l[9].solidColor.color = {0, 0, 1, 0.25f};
    block->layers = layers;

    engine::RenderTexture target(W, H);
    // The target has to be active before the clear and the render, as both act on the active one.
    // The pixels are read before it is released.
    engine::RenderTexture::SetActive(&target);
    engine::Graphics::ClearRenderTarget(true, true, Color::Clear());
    engine::CanvasRenderer::Render(W, H);
    const std::vector<Color> pixels = target.ReadPixels();
    engine::RenderTexture::SetActive(nullptr);
    // Rows count from the bottom, so a larger y lies higher in the picture.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W + x)]; };

    const Color tint{0, 0, 0.25f, 0.25f};
    // The centre of pixel 50 lies at 50.5, which is 29.5 left of the middle, and half the block is
    // 50 wide: t = 0.5 - 0.295 = 0.205, so the colour is mostly red. At x = 80 the same sum gives
    // 0.505, used in the last point.
    const float t = 0.5f + 0.5f * (-29.5f / 50.0f);  // the gradient at pixel 50
    struct Point {
        const char* what;
        int x, y;  // the block spans pixels 30..129 by 30..89
        Color expected;
    };
    // The points keep clear of edges. The image covers pixels 70..89 by 50..69 and its texels meet
    // at (80, 60). Pixel 31 lies 1.5 inside the left edge, within the cyan border of 2; pixel 34
    // lies 4.5 inside, where only the black one of 6 reaches. Pixel 50, at 20.5, is beyond the 15
    // of the inset shadow.
    const Point points[] = {
        {"outer shadow below", 80, 25, Color::Black()},
        {"nothing above", 80, 95, Color::Clear()},
        {"outside the rounded corner", 30, 89, Color::Clear()},
        {"gradient over the white fill", 50, 60, Over(tint, {1 - t, t, 0, 1})},
        {"image bottom-left", 75, 55, Over(tint, texels[0])},
        {"image bottom-right", 84, 55, Over(tint, texels[1])},
        {"image top-left", 75, 64, Over(tint, texels[2])},
        {"image top-right", 84, 64, Over(tint, texels[3])},
        {"border under the inset shadow", 34, 60, Over(tint, Over({0.5f, 0, 0.5f, 0.5f}, Color::Black()))},
        {"gradient border under the inset shadow", 31, 60, Over(tint, Over({0.5f, 0, 0.5f, 0.5f}, {0, 1, 1, 1}))},
        {"gradient under the inset shadow", 80, 38, Over(tint, Over({0.5f, 0, 0.5f, 0.5f}, {0.495f, 0.505f, 0, 1}))},
    };
    for (const Point& p : points)
        EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, at(p.x, p.y), p.expected, 3.0f / 255.0f) << p.what;

    // Optional: with the variable set to a path the picture is also written as a PNG, to be looked
    // at by eye.
    if (const char* path = std::getenv("VOLTRIK_BLOCK2_PICTURE")) {
        std::vector<std::uint8_t> rgb;
        // PNG rows run from the top and the pixels from the bottom, hence the loop downwards.
        for (int y = H - 1; y >= 0; --y)
            for (int x = 0; x < W; ++x) {
                const Color c = Over(at(x, y), {0.9f, 0.9f, 0.9f, 1});  // on a light page
                for (float v : {c.r, c.g, c.b}) rgb.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            }
        EXPECT_NE(stbi_write_png(path, W, H, 3, rgb.data(), W * 3), 0) << path;
    }
}

TEST_F(Block2RenderTest, AnOuterShadowFollowsTheGaussianAndFadesOutWithinTheExpansion) {
    engine_test::RectSpec spec;
    spec.sizeDelta = {60, 40};
    engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", 1.0f);
    Block2* block = engine_test::MakeRect(canvas, "Block", spec)->AddComponent<Block2>();
    block->cornersRadius = {4, 4, 4, 4};
    std::vector<BlockLayer> layers(2);
    layers[0].type = BlockLayerType::Shadow;
    // The deviation is a sixth of the blur. The expansion of 6 checked below is half the blur, or
    // three deviations on each side.
    layers[0].shadow.blur = 12;  // a deviation of 2
    layers[1].type = BlockLayerType::SolidColor;
    block->layers = layers;

    engine::RenderTexture target(W, H);
    engine::RenderTexture::SetActive(&target);
    engine::Graphics::ClearRenderTarget(true, true, Color::Clear());
    engine::CanvasRenderer::Render(W, H);
    const std::vector<Color> pixels = target.ReadPixels();
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(block->expansion(), glm::vec2(6, 6));

    // The normal distribution's cumulative function. The difference of two of them is a box from
    // -30 to 30 blurred by the Gaussian, seen at distance p from the middle.
    auto phi = [](double x) { return 0.5 * (1.0 + std::erf(x / std::sqrt(2.0))); };
    const double sigma = 2.0;
    // Starts beyond the edge, so the solid fill adds nothing. Row 60 is the block's middle, ten
    // deviations from its top and bottom, so only the horizontal blur counts. At pixel 111 p is
    // 31.5 and the alpha phi(-0.75), about 0.227.
    for (int x = 111; x < W; ++x) {  // the block's right edge lies at 110, the quad's at 117
        const double p = x + 0.5 - 80.0;
        // Past the quad nothing is drawn. At pixel 116 the Gaussian has already fallen to about
        // 0.0006, far below the tolerance, so the cut cannot be seen.
        const double expected = x > 116 ? 0.0 : phi((30.0 - p) / sigma) - phi((-30.0 - p) / sigma);
        EXPECT_NEAR(pixels[static_cast<std::size_t>(60 * W + x)].a, expected, 3.0 / 255.0) << "pixel " << x;
    }
}

TEST_F(Block2RenderTest, TheEdgeIsSoftOverOneRealPixelAtEveryCanvasScale) {
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        engine_test::RectSpec spec;
        spec.sizeDelta = {30, 20};
        // An edge on a pixel border would give only 0 or 1 and could not tell a soft edge from a
        // hard one.
        spec.anchoredPosition = {0.3f, 0};  // off the pixel grid
        engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", scale);
        Block2* block = engine_test::MakeRect(canvas, "Block", spec)->AddComponent<Block2>();
        block->layers.resize(1);

        engine::RenderTexture target(W, H);
        engine::RenderTexture::SetActive(&target);
        engine::Graphics::ClearRenderTarget(true, true, Color::Clear());
        engine::CanvasRenderer::Render(W, H);
        const std::vector<Color> pixels = target.ReadPixels();
        engine::RenderTexture::SetActive(nullptr);

        const double edge = 80.0 + (15.0 + 0.3) * scale;  // the right edge, in pixels
        for (int x = static_cast<int>(edge) - 3; x <= static_cast<int>(edge) + 3; ++x) {
            // Coverage falls from 1 to 0 over one pixel, centred on the edge, at whatever scale.
            // At scale 1 the edge lies at 95.3, so pixel 95 with its centre at 95.5 gets 0.3,
            // pixel 94 gets 1 and pixel 96 gets 0.
            const double expected = std::clamp(0.5 - (x + 0.5 - edge), 0.0, 1.0);
            EXPECT_NEAR(pixels[static_cast<std::size_t>(60 * W + x)].a, expected, 3.0 / 255.0) << "pixel " << x;
        }
        // The canvas would otherwise still be there in the next round and be drawn together with
        // the larger one.
        engine::GameObject::DestroyImmediate(canvas);
    }
}

// An image of 48 x 48 texels, opaque and half transparent in a pattern no blur keeps.
std::unique_ptr<engine::Texture2D> Block2RenderTest_Pattern() {
    auto texture = std::make_unique<engine::Texture2D>(48, 48);
    std::vector<Color> texels;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool a = ((x / 3) + (y / 5)) % 2 == 0, b = (x * 7 + y * 3) % 11 < 4;
            // The half transparent texels matter: with full opacity throughout, averaging plain
            // and premultiplied colours would give the same result.
            texels.push_back({a ? 0.9f : 0.1f, b ? 0.8f : 0.2f, float(x) / 47.0f, (x + y) % 4 == 0 ? 0.5f : 1.0f});
        }
    texture->SetPixels(texels);
    texture->Apply();
    return texture;
}

// The image convolved on the CPU with the same kernel, across and then up, edges clamped,
// colours averaged premultiplied: premultiplied results, rows from the bottom.
std::vector<Color> Block2RenderTest_Convolve(const std::vector<Color>& texels, int w, int h, int radius, float sigma) {
    // The kernel comes as one quadrant of radius + 1 values a side, with the centre first. The
    // cast limits the radius to 255.
    const std::vector<float> quad = Tessaro::Gaussian::GenerateKernelFlatQuad(static_cast<std::uint8_t>(radius), sigma, true);
    std::vector<double> weight;
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        // Takes the values along one axis of the quadrant, mirrored by the absolute index. A
        // Gaussian in two dimensions is the product of two in one, so this axis has the right
        // shape, and dividing by `total` later makes the weights add up to 1.
        weight.push_back(quad[static_cast<std::size_t>(std::abs(i) * (radius + 1))]);
        total += weight.back();
    }
    // One blur along (dx, dy), either across or up. Positions beyond the image are clamped, so the
    // border texels repeat.
    auto pass = [&](const std::vector<Color>& in, int dx, int dy) {
        std::vector<Color> out(in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double c[4] = {0, 0, 0, 0};
                for (int i = -radius; i <= radius; ++i) {
                    const Color& t = in[static_cast<std::size_t>(std::clamp(y + i * dy, 0, h - 1) * w + std::clamp(x + i * dx, 0, w - 1))];
                    const double k = weight[static_cast<std::size_t>(i + radius)] / total;
                    c[0] += k * t.r, c[1] += k * t.g, c[2] += k * t.b, c[3] += k * t.a;
                }
                out[static_cast<std::size_t>(y * w + x)] = {float(c[0]), float(c[1]), float(c[2]), float(c[3])};
            }
        return out;
    };
    std::vector<Color> premultiplied;
    // Multiplied before the first pass and not divided back afterwards, since the rendered pixels
    // it is compared with are premultiplied too.
    for (const Color& t : texels) premultiplied.push_back({t.r * t.a, t.g * t.a, t.b * t.a, t.a});
    return pass(pass(premultiplied, 1, 0), 0, 1);
}

TEST_F(Block2RenderTest, ABlurredImageMatchesACpuConvolutionAndIsBlurredOnce) {
    const std::unique_ptr<engine::Texture2D> texture = Block2RenderTest_Pattern();
    engine_test::RectSpec spec;
    spec.sizeDelta = {48, 48};  // pixels 56..103 by 36..83: one texel per pixel
    engine::GameObject* canvas = engine_test::MakeCanvas("Canvas", 1.0f);
    Block2* block = engine_test::MakeRect(canvas, "Block", spec)->AddComponent<Block2>();
    std::vector<BlockLayer> layers(1);
    layers[0].type = BlockLayerType::Image;
    layers[0].image.texture = texture.get();
    layers[0].image.sizing = ImageSizingType::Stretch;
    layers[0].image.blurRadius = 6.0f / 48.0f;  // a reach of 6 pixels
    layers[0].image.blurQuality = 4;            // spanning 8 taps, finer than a pixel: 6 taps of a pixel
    block->layers = layers;

    // Each call makes a new target but draws the same block, so a blurred copy kept in the layer
    // lasts from one call to the next.
    auto draw = [&] {
        engine::RenderTexture target(W, H);
        engine::RenderTexture::SetActive(&target);
        engine::Graphics::ClearRenderTarget(true, true, Color::Clear());
        engine::CanvasRenderer::Render(W, H);
        std::vector<Color> pixels = target.ReadPixels();
        engine::RenderTexture::SetActive(nullptr);
        return pixels;
    };
    const std::vector<Color> pixels = draw();
    // Taken from the block's own layers, as the assignment above copied the local ones. The
    // reference stays good only while that vector is not replaced, so the radius is later changed
    // in place.
    const auto& blur = block->layers[0].image.blur();
    ASSERT_NE(blur.blurred(), nullptr);
    EXPECT_EQ(blur.blurred()->width(), 48);
    EXPECT_EQ(blur.blurred()->height(), 48);
    // The material samples the blurred copy and not the source image.
    EXPECT_EQ(block->GetMaterial()->GetTexture("_LayerTexture0"), blur.blurred());

    // The reach of 6 pixels again stands for three deviations, hence a sigma of 2. The comparison
    // stops at the first wrong texel, which spares up to 2304 messages.
    const std::vector<Color> expected = Block2RenderTest_Convolve(texture->GetPixels(), 48, 48, 6, 2.0f);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_PRED_FORMAT3(engine_test::ColorsWithin, pixels[static_cast<std::size_t>((36 + y) * W + 56 + x)],
                                expected[static_cast<std::size_t>(y * 48 + x)], 3.0f / 255.0f)
                << "texel (" << x << ", " << y << ")";

    // Later frames draw the same copy; a change of the blur makes a new one.
    draw();
    draw();
    // Three draws so far and a single blur: the copy was used again.
    EXPECT_EQ(blur.blurs(), 1);
    // A quarter of 48 is a reach of 12 pixels. Spread over 8 taps that makes 1.5 pixels each, so
    // the copy shrinks to 48 / 1.5 = 32 texels.
    block->layers[0].image.blurRadius = 0.25f;
    draw();
    EXPECT_EQ(blur.blurs(), 2);
    EXPECT_EQ(blur.blurred()->width(), 32) << "a reach of 12 pixels over 8 taps: texels of 1.5 pixels";
}

}  // namespace
}  // namespace Tessaro2Test
