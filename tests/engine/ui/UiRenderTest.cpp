// Canvases drawn on a real GL context: images in colour and texture, filled and clipped, and text
// whose texels land one to one on screen pixels at a 3x canvas scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderTestSupport.h"
#include "UiTestSupport.h"

namespace engine_test {
namespace {

using engine::Color;

class UiRenderTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        engine::Graphics::ClearRenderTarget(true, true, Color::Black());
    }
    static engine::GameObject* Canvas(float scale = 1.0f) { return engine_test::MakeCanvas("Canvas", scale); }
    static engine::GameObject* Child(engine::GameObject* parent, const RectSpec& spec) {
        return engine_test::MakeRect(parent, "Child", spec);
    }
    static void Draw() {
        engine::Graphics::ClearRenderTarget(true, true, Color::Black());
        engine::CanvasRenderer::Render(Size, Size);
    }
};

// Anchored at the bottom-left corner, `pos` and `size` in layout units.
RectSpec At(glm::vec2 pos, glm::vec2 size) { return {{0, 0}, {0, 0}, pos, size, {0, 0}}; }

TEST_F(UiRenderTest, ImagesShowTheirColourTextureFillAndClip) {
    engine::GameObject* canvas = Canvas();
    auto* plain = Child(canvas, At({0, 0}, {16, 16}))->AddComponent<engine::Image>();
    plain->SetColor({1, 0, 0, 1});

    // A 2 x 1 texture, blue on the left and green on the right, tinted by nothing.
    engine::Texture2D texture(2, 1);
    texture.SetFilterMode(engine::FilterMode::Point);
    texture.SetPixels({{0, 0, 1, 1}, {0, 1, 0, 1}});
    texture.Apply();
    auto* textured = Child(canvas, At({20, 0}, {20, 16}))->AddComponent<engine::Image>();
    textured->SetTexture(&texture);

    // Half filled from the right: only x 52 .. 60 shows.
    auto* filled = Child(canvas, At({44, 0}, {16, 16}))->AddComponent<engine::Image>();
    filled->SetColor({1, 1, 0, 1});
    filled->SetType(engine::ImageType::Filled);
    filled->SetFillOrigin(1);
    filled->SetFillAmount(0.5f);

    // A mask 10 units high over an image 30 high: only its bottom part shows.
    engine::GameObject* mask = Child(canvas, At({0, 30}, {30, 10}));
    mask->AddComponent<engine::RectMask2D>();
    Child(mask, At({0, 0}, {30, 30}))->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});

    Draw();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(8, 8), Color(1, 0, 0, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(17, 8), Color::Black());
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(24, 8), Color(0, 0, 1, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(36, 8), Color(0, 1, 0, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(48, 8), Color::Black());
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(56, 8), Color(1, 1, 0, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(10, 35), Color::White());
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(10, 45), Color::Black());
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(35, 35), Color::Black());

    // A second unchanged frame draws the same and uploads nothing.
    Draw();
    EXPECT_EQ(engine::CanvasRenderer::lastFrame().batchUploads, 0);
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(56, 8), Color(1, 1, 0, 1));
}

TEST_F(UiRenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    engine::GameObject* low = Canvas();
    Child(low, At({0, 0}, {32, 32}))->AddComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    Child(low, At({16, 0}, {32, 32}))->AddComponent<engine::Image>()->SetColor({0, 1, 0, 1});
    engine::GameObject* high = Canvas();
    high->GetComponent<engine::Canvas>()->sortingOrder = 1;
    Child(high, At({24, 0}, {8, 8}))->AddComponent<engine::Image>()->SetColor({0, 0, 1, 1});
    low->GetComponent<engine::Canvas>()->sortingOrder = 2;  // now above the other canvas
    Draw();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(8, 20), Color(1, 0, 0, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(20, 20), Color(0, 1, 0, 1));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(28, 4), Color(0, 1, 0, 1));
}

TEST_F(UiRenderTest, TextAtThreeTimesScaleLandsTexelForPixel) {
    engine::GameObject* canvas = Canvas(3.0f);
    auto* label = Child(canvas, At({2, 2}, {18, 18}))->AddComponent<engine::Text>();
    label->SetText("Ag");
    label->SetFontSize(12);
    Draw();

    engine::TextStyle style = label->PixelStyle();
    ASSERT_EQ(style.size, 36);
    const engine::TextImage image = engine::TextRasterizer::Rasterize("Ag", style);
    ASSERT_GT(image.width, 0);
    // The block's top-left corner sits at the rectangle's top-left: pixel (6, 60).
    const std::vector<Color> screen = engine::Graphics::ReadScreenPixels(6, 60 - image.height, image.width, image.height);
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(image.width * image.height));
    int worst = 0, inked = 0;
    for (int j = 0; j < image.height; ++j) {
        for (int i = 0; i < image.width; ++i) {
            const int alpha = image.Pixel(i, j)[3];
            const Color& c = screen[static_cast<std::size_t>((image.height - 1 - j) * image.width + i)];
            worst = std::max(worst, std::abs(static_cast<int>(std::lround(c.r * 255.0f)) - alpha));
            if (alpha > 128) ++inked;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_LE(worst, 3) << "screen pixels differ from the rasterised label: blurred or misplaced";
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(3, 3), Color::Black());

    // Unchanged: no second rasterisation; a new scale rasterises again at the new size.
    const auto before = label->rasterisations();
    Draw();
    EXPECT_EQ(label->rasterisations(), before);
    canvas->GetComponent<engine::CanvasScaler>()->scaleFactor = 2.0f;
    Draw();
    EXPECT_EQ(label->rasterisations(), before + 1);
    EXPECT_EQ(label->PixelStyle().size, 24);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// A custom graphic the way procedural blocks are built: its own two-pass material, uv1 filled in
// OnPopulateMesh.
class ProbeGraphic : public engine::MaskableGraphic {
public:
    std::unique_ptr<engine::Material> own;
    engine::Material* GetMaterial() override { return own.get(); }

protected:
    void OnPopulateMesh(engine::VertexHelper& builder) override {
        MaskableGraphic::OnPopulateMesh(builder);
        for (int i = 0; i < builder.currentVertCount(); ++i) {
            engine::UIVertex v = builder.GetUIVertex(i);
            v.uv1 = glm::vec4(0.0f, 0.0f, 1.0f, 0.5f);
            builder.SetUIVertex(v, i);
        }
    }
};

TEST_F(UiRenderTest, CustomGraphicsDrawTheFirstPassOfTheirOwnMaterialWithBothUvChannels) {
    TempContent content;
    content.Write("shaders/Test/UiProbe.shader", R"(#queue Overlay
#property float _Scale 0
#blend off
#zwrite off
#ztest always
#cull off
#pass Probe
#vertex
out vec4 vUV2;
out float vScale;
void main() {
    vUV2 = inUV2;
    vScale = _ObjectToWorld[0][0];
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}
#fragment
in vec4 vUV2;
in float vScale;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vScale / 4.0, vUV2.z, vUV2.w, 1.0);
}
#pass Never
#vertex
void main() { gl_Position = _MatrixMVP * vec4(inPosition, 1.0); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0, 1.0, 1.0, 1.0); }
)");
    engine::Shader* shader = engine::Shader::Find("Test/UiProbe");
    ASSERT_NE(shader, nullptr);
    engine::GameObject* canvas = Canvas(2.0f);
    auto* probe = Child(canvas, At({4, 4}, {8, 8}))->AddComponent<ProbeGraphic>();
    probe->own = std::make_unique<engine::Material>(shader);
    Draw();
    // The canvas scale (2) in red, uv1.z and uv1.w in green and blue; not the white second pass.
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(16, 16), Color(0.5f, 1.0f, 0.5f, 1.0f));
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(30, 30), Color::Black());
}

}  // namespace
}  // namespace engine_test
