// The renderer on a real GL context (SDL's offscreen driver, Mesa llvmpipe): what a frame of
// simple scenes puts on screen, and the texture, render texture, blit and variant machinery the
// UI and the effects build on.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using engine::Color;
using engine::GameObject;

// MakeCamera gives every camera this clear colour. Its three channels differ from one another, so
// a swapped channel would show in the comparisons that expect it.
const Color Background{0.1f, 0.2f, 0.3f, 1.0f};

// The builders below put objects straight into the scene and hand back the component a test is
// likely to change. A test sets up its scene, calls Render and reads the result with ScreenPixel,
// and may change the components and render again to compare two frames.
class OffscreenRenderTest : public GlRenderTest {
protected:
    // No rotation is set, so from the default position the camera looks along +z and the origin
    // lands on the centre pixel. Smaller z is nearer to it, which the depth and sorting tests rely
    // on.
    engine::Camera* MakeCamera(glm::vec3 position = {0, 0, -3}, const char* name = "Main Camera") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->backgroundColor = Background;
        return camera;
    }
    // A directional light turned `yaw` degrees about y from shining along +z.
    engine::Light* MakeLight(float yaw, Color color = Color::White(), float intensity = 1.0f) {
        GameObject* go = GameObject::Create("Light");
        // At yaw 0 the light travels the way the default camera looks and hits the face that
        // camera sees. At 180 it travels back towards the camera and lights only the far side.
        go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        auto* light = go->AddComponent<engine::Light>();
        light->color = color;
        light->intensity = intensity;
        return light;
    }
    // Each call adds another object with its own RenderSettings, so a test calls this once, before
    // its first Render.
    void SetAmbient(Color ambient) {
        GameObject::Create("Lighting")->AddComponent<engine::RenderSettings>()->ambientLight = ambient;
    }
    // No shader is chosen here: the cube keeps the material the renderer starts with, and that
    // material's shader has to know _BaseColor.
    engine::MeshRenderer* MakeCube(glm::vec3 position, Color base) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->material()->SetColor("_BaseColor", base);
        return renderer;
    }
};

// ---- lit shading ---------------------------------------------------------------------------

struct LightCase {
    const char* name;
    float yaw;       // of the light, from shining straight at the cube's front face
    // Worked out as max(0, (cos yaw + 0.2) / 1.2). Yaw 0 gives 1, yaw 60 gives 0.7 / 1.2 = 0.583,
    // and yaw 180 gives -0.8 / 1.2, which is clamped to 0.
    float diffuse;   // expected lambert with the shader's wrap of 0.2
};

class LitCubeTest : public OffscreenRenderTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitCubeTest, CentrePixelIsTheBaseColourShadedAndTheBackgroundTheClearColour) {
    const LightCase& c = GetParam();
    MakeCamera();
    MakeLight(c.yaw);
    SetAmbient({0.1f, 0.1f, 0.1f, 1.0f});
    const Color base{0.8f, 0.4f, 0.2f, 1.0f};
    MakeCube({0, 0, 0}, base);

    Render();

    // Ambient and diffuse add up before they scale the base colour. Head on, k is 1.1 and the
    // pixel is (0.88, 0.44, 0.22); from behind, only the ambient 0.1 is left and it is (0.08,
    // 0.04, 0.02). The base stays low enough that no channel passes 1 and gets clipped.
    const float k = 0.1f + c.diffuse;
    // The parentheses around the Color are needed: the preprocessor splits macro arguments at
    // commas inside braces, but not at those inside parentheses.
    EXPECT_PRED_FORMAT3(ColorsWithin, ScreenPixel(Size / 2, Size / 2), (Color{base.r * k, base.g * k, base.b * k, 1.0f}), 3.0f / 255.0f);
    // Two opposite corners, both outside the cube's outline, so neither light nor ambient may
    // change them.
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(1, 1), Background);
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size - 2, Size - 2), Background);
}

// The lambda turns the name field into the test's suffix, so names must be unique within the list
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lights, LitCubeTest,
                         ::testing::Values(LightCase{"HeadOn", 0.0f, 1.0f},
                                           LightCase{"Sixty", 60.0f, (0.5f + 0.2f) / 1.2f},
                                           LightCase{"Behind", 180.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffscreenRenderTest, EmissionMakesTheUnlitSideGlow) {
    MakeCamera();
    MakeLight(180.0f);  // from behind: the face seen gets no direct light
    // With neither ambient nor direct light, emission is the only term that can add to the pixel,
    // whatever the base colour is.
    SetAmbient(Color::Black());
    engine::MeshRenderer* cube = MakeCube({0, 0, 0}, {0.9f, 0.9f, 0.9f, 1.0f});

    Render();
    // The baseline: were this face lit at all, the second check could not tell emission from
    // light.
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Color::Black());

    cube->material()->SetColor("_EmissionColor", {0.0f, 0.6f, 0.2f, 1.0f});
    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), (Color{0.0f, 0.6f, 0.2f, 1.0f}));
}

TEST_F(OffscreenRenderTest, PaletteColourOfTheVoxelIndexShowsWithThePaletteKeyword) {
    MakeCamera();
    MakeLight(0.0f);
    SetAmbient(Color::Black());
    engine::Texture2D palette(256, 1);
    // Entry 7 is the one looked up. Entry 8 is blue and the rest grey, so a lookup that is off by
    // one gives a clearly different colour.
    std::vector<Color> colours(256, Color{0.5f, 0.5f, 0.5f, 1.0f});
    colours[7] = {1.0f, 0.2f, 0.0f, 1.0f};
    colours[8] = {0.0f, 0.0f, 1.0f, 1.0f};
    palette.SetPixels(colours);
    palette.Apply();

    // Copies the built-in quad before changing it. Primitives::Get gives access to a mesh that
    // other objects draw too, so writing UVs into it directly would change their quads as well.
    auto quad = std::make_shared<engine::Mesh>(*engine::Primitives::Get(engine::PrimitiveType::Quad));
    // Aims at the middle of texel 7: 7.5 / 256 = 0.0293. At 7 / 256 the sample would fall on the
    // border with texel 6, where filtering can mix the two.
    const float u = (7 + 0.5f) / 256.0f;
    // All four corners share one UV, so interpolation gives the same value everywhere and the
    // whole quad shows a single palette entry.
    quad->SetUV({{u, 0.5f}, {u, 0.5f}, {u, 0.5f}, {u, 0.5f}});
    quad->SetColors({Color::White(), Color::White(), Color::White(), Color::White()});
    GameObject* go = GameObject::Create("Voxel");
    go->transform()->SetLocalScale({3, 3, 1});
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(quad);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->material()->SetTexture("_PaletteTex", &palette);

    Render();
    // The texture is already set on the material at this point, so the white pixel shows that
    // setting it is not enough: the keyword picks the variant that samples it.
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Color::White()) << "without the keyword the palette is unused";

    renderer->material()->EnableKeyword("PALETTE");
    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), colours[7]);
}

TEST_F(OffscreenRenderTest, KeywordVariantsCompileOnceAndAreCached) {
    engine::Shader* lit = engine::Shader::Find("Lit");
    ASSERT_NE(lit, nullptr);
    const unsigned plain = lit->VariantProgram(0, {});
    const unsigned palette = lit->VariantProgram(0, {"PALETTE"});
    // Counted after both variants have been requested once. The lookups that follow repeat those
    // requests or name an unknown keyword, so the count must stay where it is.
    const std::size_t variants = lit->VariantCount();
    EXPECT_NE(plain, 0u);
    EXPECT_NE(palette, 0u);
    EXPECT_NE(plain, palette);
    EXPECT_EQ(lit->VariantProgram(0, {"PALETTE"}), palette);
    EXPECT_EQ(lit->VariantProgram(0, {}), plain);
    // An unknown keyword is dropped before the lookup, so the request ends at the same program as
    // an empty list.
    EXPECT_EQ(lit->VariantProgram(0, {"NOT_A_KEYWORD"}), plain) << "undeclared keywords select no variant";
    EXPECT_EQ(lit->VariantCount(), variants);
}

constexpr const char* OffscreenRenderTest_Specialized = R"(#property int _Mode 0
#property float[2] _Values
#pragma specialize 0..2 _Mode Kind=_Values[0]
#blend off
#ztest always
#cull off
#pass
#vertex
void main() { gl_Position = _MatrixMVP * vec4(inPosition, 1.0); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = _Mode == 0 ? vec4(1.0, 0.0, 0.0, 1.0) : (_Mode == 1 ? vec4(0.0, 1.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0));
    fragColor = vec4(c.rgb * (Kind > 0.5 ? _Values[1] : 1.0), 1.0);
}
)";

TEST_F(OffscreenRenderTest, SpecializedVariantsDrawWhatTheUniformsWouldAndAreSharedPerValue) {
    TempContent content;
    // Has to come before Find, which looks the shader up by its path below shaders/, without the
    // extension.
    content.Write("shaders/Test/Specialized.shader", OffscreenRenderTest_Specialized);
    engine::Shader* shader = engine::Shader::Find("Test/Specialized");
    ASSERT_NE(shader, nullptr);
    engine::RenderTexture target(2, 2);
    // Draws one full-target quad with the material and returns the first pixel, which is enough
    // because the shader's colour does not vary across the quad.
    auto draw = [&](const engine::Material& m) {
        engine::RenderTexture::SetActive(&target);
        // Clearing before each draw keeps an earlier case's colour from passing as this one's.
        // None of the expected colours is black, so a draw that did nothing fails.
        engine::Graphics::ClearRenderTarget(false, true, Color::Black());
        engine::Graphics::SetViewProjection(glm::mat4(1.0f), glm::orthoLH_NO(0.0f, 2.0f, 0.0f, 2.0f, -1.0f, 1.0f));
        // The scale applies first, then the move: the unit quad around the origin grows to -1..1
        // and shifts to 0..2, exactly the area the projection above maps onto the 2 by 2 target.
        const glm::mat4 quad = glm::scale(glm::translate(glm::mat4(1.0f), {1, 1, 0}), {2, 2, 1});
        engine::Graphics::DrawMeshNow(*engine::Primitives::Get(engine::PrimitiveType::Quad), quad, m);
        engine::RenderTexture::SetActive(nullptr);
        return target.ReadPixels().at(0);
    };
    constexpr int G = engine::ShaderVariantKey::Generic;  // read from the uniform
    struct Case {
        int mode;
        float kind;
        Color expected;
        std::vector<int> constants;
    };
    // Take {1, 0.75f}: mode 1 is whole and in range, so it is fixed at 1, while 0.75 stays
    // generic; the shader reads it from the uniform, finds it above 0.5 and halves the green. The
    // last case leaves both values generic and so lands on the plain variant, which is why six
    // cases add only five programs.
    const Case cases[] = {
        {0, 0.0f, Color::Red(), {0, 0}},
        {1, 1.0f, {0, 0.5f, 0, 1}, {1, 1}},
        {2, 0.0f, {0, 0, 1, 1}, {2, 0}},
        {7, 1.0f, {0, 0, 0.5f, 1}, {G, 1}},  // beyond the range
        {1, 0.75f, {0, 0.5f, 0, 1}, {1, G}},  // not whole
        {-1, 0.25f, {0, 0, 1, 1}, {G, G}},
    };
    for (const Case& c : cases) {
        engine::Material m(shader);
        m.SetInt("_Mode", c.mode);
        m.SetFloatArray("_Values", {c.kind, 0.5f});
        EXPECT_PRED_FORMAT2(ColorsNear, draw(m), c.expected) << "mode " << c.mode << ", kind " << c.kind;
        // Checked along with the colour because the colour alone cannot show which variant ran:
        // the plain one would draw every case correctly too.
        EXPECT_EQ(m.variantKey().constants, c.constants) << "mode " << c.mode << ", kind " << c.kind;
    }
    // The plain variant Find compiled and five specialised ones.
    EXPECT_EQ(shader->VariantCount(), 6u);
    // A new material with the values of the third case, so it has to find the {2, 0} variant
    // through the shader and not through anything kept in the old material.
    engine::Material again(shader);
    again.SetInt("_Mode", 2);
    again.SetFloatArray("_Values", {0.0f, 0.5f});
    EXPECT_PRED_FORMAT2(ColorsNear, draw(again), (Color{0, 0, 1, 1}));
    // 9 is out of range and 0.5 is not whole, so this falls back to the plain variant. Any mode
    // but 0 and 1 is blue, and 0.5 is not above 0.5, so the blue keeps its full strength.
    again.SetInt("_Mode", 9);
    again.SetFloatArray("_Values", {0.5f, 0.5f});
    EXPECT_PRED_FORMAT2(ColorsNear, draw(again), (Color{0, 0, 1, 1}));
    EXPECT_EQ(shader->VariantCount(), 6u) << "equal values share their variant";
}

// ---- scene order ---------------------------------------------------------------------------

TEST_F(OffscreenRenderTest, NearOpaqueHidesFarAndTransparentDrawsBackToFront) {
    MakeCamera();
    // There is no light in this scene. White ambient alone shows each lit surface in its exact
    // base colour, which spares the test any shading arithmetic.
    SetAmbient(Color::White());
    MakeCube({0, 0, 3}, Color::Green());  // created first, drawn behind
    MakeCube({0, 0, 0}, Color::Red());
    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Color::Red());

    // Two sprites over the red cube: half-transparent blue in front, opaque white behind it.
    auto sprite = [](float z, Color c) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({0, 0, z});
        auto* s = go->AddComponent<engine::SpriteRenderer>();
        s->color = c;
        s->size = {2, 2};
    };
    // The nearer sprite is created first on purpose: drawn in creation order, the opaque white
    // would end up on top. Sorted by distance, white covers the red cube and half of the blue then
    // blends over it, 0.5 * (0, 0, 1) + 0.5 * (1, 1, 1) = (0.5, 0.5, 1).
    sprite(-1.0f, {0, 0, 1, 0.5f});
    sprite(-0.8f, Color::White());
    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), (Color{0.5f, 0.5f, 1.0f, 1.0f}));
}

TEST_F(OffscreenRenderTest, CamerasDrawInDepthOrderInsideTheirRectAndMask) {
    SetAmbient(Color::White());
    // Created before the main camera but given the higher depth, so only sorting by depth makes it
    // draw last. In creation order the main camera's full-screen clear would wipe out the green.
    engine::Camera* overlay = MakeCamera({0, 0, -3}, "Overlay");
    overlay->depth = 1;
    overlay->clearFlags = engine::CameraClearFlags::SolidColor;
    overlay->backgroundColor = Color::Green();
    // x, y, width and height as fractions of the screen: the right half at full height. The
    // overlay's clear must stay inside it too, or the left half would turn green.
    overlay->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // Every bit set except bit 3, matching the layer number given to the cube below.
    overlay->cullingMask = ~(1 << 3);
    MakeCamera();  // depth 0, everything, whole screen
    engine::MeshRenderer* cube = MakeCube({0, 0, 0}, Color::Red());
    cube->gameObject()->layer = 3;
    // Widened so that the cube reaches both columns sampled below. The main camera therefore draws
    // red at three quarters of the width as well, and the overlay has to clear it away.
    cube->transform()->SetLocalScale({2, 2, 1});

    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 4, Size / 2), Color::Red()) << "the main camera sees the cube";
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size * 3 / 4, Size / 2), Color::Green()) << "the overlay's mask hides layer 3";
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(1, 1), Background);
}

TEST_F(OffscreenRenderTest, ACameraWithATargetTextureDrawsThereAndNotOnScreen) {
    engine::Camera* camera = MakeCamera();
    SetAmbient(Color::White());
    MakeCube({0, 0, 0}, Color::Red());
    engine::RenderTexture target(16, 16, 24);
    camera->targetTexture = &target;
    // Clears the screen, not the target, which is not active here. Render draws nothing on screen
    // in this test, so this black is what the last check must still find.
    engine::Graphics::ClearRenderTarget(true, true, Color::Black());

    Render();
    const std::vector<Color> pixels = target.ReadPixels();
    ASSERT_EQ(pixels.size(), 16u * 16u);
    // Pixels are stored row by row, so the index is y * width + x: here column 8 of row 8, in the
    // middle.
    EXPECT_PRED_FORMAT2(ColorsNear, pixels[8 * 16 + 8], Color::Red());
    EXPECT_PRED_FORMAT2(ColorsNear, pixels[0], Background);
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Color::Black());
}

// ---- lines and particles -------------------------------------------------------------------

TEST_F(OffscreenRenderTest, ALineDrawsAFacingRibbonThroughItsPoints) {
    // The scene has no light and no ambient setting, and the line still shows its exact colour: it
    // is drawn unlit.
    MakeCamera();
    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-2, 0, 0});
    line->SetPosition(1, {2, 0, 0});
    // Wide enough to cover the centre pixel, yet far too thin to reach the row near the screen's
    // edge that is checked for background.
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = line->endColor = Color::Red();

    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Color::Red());
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size - 4), Background);

    // An empty line is a valid state: it draws nothing, and the ribbon of the previous frame must
    // not linger.
    line->SetPositionCount(0);
    Render();
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(Size / 2, Size / 2), Background);
}

TEST_F(OffscreenRenderTest, AParticleBurstBrightensThePixelsItCovers) {
    MakeCamera();
    GameObject* go = GameObject::Create("Explosion");
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    // Keeps the system from emitting by itself, so that the first Render shows the plain
    // background and the four particles come from Emit alone.
    particles->playOnAwake = false;
    particles->shape.type = engine::ParticleShapeType::Sphere;
    // With no radius and no speed, all four particles sit on the same spot at the origin and cover
    // the centre pixel together.
    particles->shape.radius = 0.0f;
    particles->startSpeed = {0, 0};
    particles->startSize = {1.5f, 1.5f};
    particles->startColor = {1.0f, 0.5f, 0.0f, 1.0f};

    Render();
    const Color before = ScreenPixel(Size / 2, Size / 2);
    particles->Emit(4);
    Render();
    const Color after = ScreenPixel(Size / 2, Size / 2);
    // The background is (0.1, 0.2, 0.3), so red has to rise above 0.6 and green above 0.4.
    // Thresholds are used because the exact sum depends on the particle's texture and blending.
    EXPECT_GT(after.r, before.r + 0.5f);
    EXPECT_GT(after.g, before.g + 0.2f);
    EXPECT_PRED_FORMAT2(ColorsNear, ScreenPixel(1, 1), Background) << "a billboard covers only its square";
}

// ---- textures, render textures, blits ------------------------------------------------------

std::vector<Color> Checker(int w, int h) {
    // Red rises with x, green with y, and blue alternates, so no two texels are alike and a
    // flipped or shifted image cannot match. Texel (7, 3) of an 8 by 4 image is (1, 1, 0). Both
    // sides must be at least 2, since the ramps divide by w - 1 and h - 1.
    std::vector<Color> c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.push_back({static_cast<float>(x) / static_cast<float>(w - 1), static_cast<float>(y) / static_cast<float>(h - 1),
                         (x + y) % 2 ? 1.0f : 0.0f, 1.0f});
    return c;
}

TEST_F(OffscreenRenderTest, Texture2DPixelsRoundTripThroughTheGpu) {
    engine::Texture2D texture(8, 4);
    texture.SetFilterMode(engine::FilterMode::Point);
    const std::vector<Color> pixels = Checker(8, 4);
    texture.SetPixels(pixels);
    texture.Apply();
    engine::RenderTexture target(8, 4);
    // Source and target have the same size, so each target pixel takes its colour from exactly one
    // texel.
    engine::Graphics::Blit(&texture, &target);

    const std::vector<Color> cpu = texture.GetPixels();
    const std::vector<Color> gpu = target.ReadPixels();
    ASSERT_EQ(cpu.size(), pixels.size());
    ASSERT_EQ(gpu.size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Half a step of an 8-bit channel is the most that rounding can cost: 3/7 is stored as
        // 109/255, which is off by 0.0011. The copy that went through the GPU is allowed a full
        // step.
        EXPECT_PRED_FORMAT3(ColorsWithin, cpu[i], pixels[i], 0.5f / 255.0f) << "texel " << i;
        EXPECT_PRED_FORMAT3(ColorsWithin, gpu[i], pixels[i], 1.0f / 255.0f) << "texel " << i;
    }

    engine::Texture2D readBack(8, 4);
    // Texture2D::ReadPixels copies from the active render texture, so the target must be active
    // around the call.
    engine::RenderTexture::SetActive(&target);
    readBack.ReadPixels(0, 0, 8, 4, 0, 0);
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_PRED_FORMAT3(ColorsWithin, readBack.GetPixel(7, 3), pixels[3 * 8 + 7], 1.0f / 255.0f);
}

TEST_F(OffscreenRenderTest, RenderTextureCreatesResizesAndReleases) {
    engine::RenderTexture rt(8, 8);
    // The constructor only records the size; the GPU objects appear with Create or with the first
    // use.
    EXPECT_FALSE(rt.IsCreated());
    EXPECT_TRUE(rt.Create());
    EXPECT_TRUE(rt.IsCreated());
    EXPECT_NE(rt.GpuFramebuffer(), 0u);
    // The size is fixed while the GPU objects exist. Resize is the way to change it then, and the
    // plain setters work again after Release.
    EXPECT_THROW(rt.SetWidth(4), engine::InvalidOperation);

    rt.Resize(5, 3);
    EXPECT_TRUE(rt.IsCreated());
    EXPECT_EQ(rt.width(), 5);
    EXPECT_EQ(rt.height(), 3);
    EXPECT_EQ(rt.ReadPixels().size(), 15u);

    rt.Release();
    EXPECT_FALSE(rt.IsCreated());
    rt.SetWidth(2);
    rt.SetHeight(2);
    EXPECT_EQ(rt.ReadPixels().size(), 4u) << "using a released texture creates it again at its new size";
}

// The state lines come before the first pass and the helper under #common, outside both passes.
// Pass 0 reads only the first and last of the four weights, so a wrongly laid out array changes
// the brightness.
constexpr const char* TwoPassShader = R"(// pass 0 tints the source, pass 1 inverts it
#property texture _MainTex
#property color _Tint 1 1 1 1
#property float[4] _Weights
#zwrite off
#ztest always
#cull off
#common
vec3 Invert(vec3 c) { return 1.0 - c; }
#pass Tint
#vertex
out vec2 vUV;
void main() { vUV = inUV; gl_Position = _MatrixMVP * vec4(inPosition, 1.0); }
#fragment
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV) * _Tint * (_Weights[0] + _Weights[3]); }
#pass Invert
#vertex
out vec2 vUV;
void main() { vUV = inUV; gl_Position = _MatrixMVP * vec4(inPosition, 1.0); }
#fragment
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(Invert(texture(_MainTex, vUV).rgb), 1.0); }
)";

TEST_F(OffscreenRenderTest, BlitDrawsTheChosenPassOfTheMaterialIntoTheTarget) {
    TempContent content;
    content.Write("shaders/Test/TwoPass.shader", TwoPassShader);
    engine::Shader* shader = engine::Shader::Find("Test/TwoPass");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->passCount(), 2);

    engine::Texture2D source4(2, 2);
    source4.SetPixels({{0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}});
    source4.Apply();
    engine::Material material(shader);
    material.SetColor("_Tint", {1.0f, 0.5f, 1.0f, 1.0f});
    // The weights in use add up to 1 and leave the tint unchanged. The two 9s are never read; if
    // one slipped in, every channel would saturate.
    material.SetFloatArray("_Weights", {0.25f, 9.0f, 9.0f, 0.75f});
    engine::RenderTexture target(2, 2);
    engine::RenderTexture unrelated(1, 1);
    engine::RenderTexture::SetActive(&unrelated);

    engine::Graphics::Blit(&source4, &target, &material, 0);
    // Source times tint: 0.2 * 1, 0.4 * 0.5 and 0.6 * 1.
    EXPECT_PRED_FORMAT2(ColorsNear, target.ReadPixels().at(0), (Color{0.2f, 0.2f, 0.6f, 1.0f}));
    // Blit hands its source to the shader by setting _MainTex on the caller's material, and the
    // setting stays there afterwards.
    EXPECT_EQ(material.GetTexture(engine::Graphics::MainTexId()), &source4);
    EXPECT_EQ(engine::RenderTexture::active(), &unrelated) << "a blit leaves the active target as it was";

    engine::Graphics::Blit(&source4, &target, &material, 1);
    // One minus the source, per channel. The tint plays no part, which shows that pass 1 ran and
    // that it read the source and not the first blit's result.
    EXPECT_PRED_FORMAT2(ColorsNear, target.ReadPixels().at(3), (Color{0.8f, 0.6f, 0.4f, 1.0f}));

    EXPECT_THROW(engine::Graphics::Blit(&source4, &target, &material, 2), engine::ArgumentOutOfRange);
    // The active target is a pointer to a local of this test, so it is reset before that local
    // goes out of scope.
    engine::RenderTexture::SetActive(nullptr);
}

TEST_F(OffscreenRenderTest, DrawMeshNowDrawsThroughTheGivenProjectionInsideTheScissor) {
    engine::RenderTexture target(8, 8);
    engine::Material flat(engine::Shader::Find("Unlit/Color"));
    flat.SetColor("_BaseColor", Color::Red());
    engine::RenderTexture::SetActive(&target);
    // Done before the scissor is switched on, because OpenGL clips clears to the scissor as well:
    // the right half would otherwise never be set to black.
    engine::Graphics::ClearRenderTarget(true, true, Color::Black());
    // Pixel units, origin at the bottom-left: how the UI canvas draws.
    engine::Graphics::SetViewProjection(glm::mat4(1.0f), glm::orthoLH_NO(0.0f, 8.0f, 0.0f, 8.0f, -1.0f, 1.0f));
    engine::Graphics::SetScissor(true, 0, 0, 4, 8);
    // Turns the unit quad into one that covers 0..8 in both directions, the whole target, so only
    // the scissor can keep pixels from turning red.
    const glm::mat4 quad = glm::scale(glm::translate(glm::mat4(1.0f), {4, 4, 0}), {8, 8, 1});
    engine::Graphics::DrawMeshNow(*engine::Primitives::Get(engine::PrimitiveType::Quad), quad, flat);
    // The scissor stays on until it is switched off, and would cut later draws too.
    engine::Graphics::SetScissor(false);
    engine::RenderTexture::SetActive(nullptr);

    const std::vector<Color> pixels = target.ReadPixels();
    EXPECT_PRED_FORMAT2(ColorsNear, pixels[3 * 8 + 1], Color::Red());
    EXPECT_PRED_FORMAT2(ColorsNear, pixels[3 * 8 + 6], Color::Black()) << "outside the scissor";
}

TEST_F(OffscreenRenderTest, TexturesMadeDuringADrawLeaveItsBindingsAndTargetAlone) {
    TempContent content;
    content.Write("shaders/Test/Sum.shader", R"(#property texture _A black
#property texture _B black
#ztest always
#cull off
#vertex
out vec2 vUV;
void main() { vUV = inUV; gl_Position = _MatrixMVP * vec4(inPosition, 1.0); }
#fragment
in vec2 vUV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4((texture(_A, vUV) + texture(_B, vUV)).rgb, 1.0); }
)");
    engine::Material sum(engine::Shader::Find("Test/Sum"));
    engine::Texture2D red(1, 1), green(1, 1);
    red.SetPixel(0, 0, Color::Red());      // never applied: both upload at their first draw,
    green.SetPixel(0, 0, Color::Green());  // the second while the first is bound already
    sum.SetTexture("_A", &red);
    sum.SetTexture("_B", &green);
    engine::RenderTexture target(2, 2);
    // No source is needed, as the shader samples only _A and _B. If uploading green disturbed the
    // unit that holds red, the sum would lose its red and not come out yellow.
    engine::Graphics::Blit(nullptr, &target, &sum);
    EXPECT_PRED_FORMAT2(ColorsNear, target.ReadPixels().at(0), (Color{1, 1, 0, 1}));

    // Creating a render texture binds its framebuffer, and here that happens in the middle of a
    // blit. Unless the blit's own target is bound again, the quad would land in this texture.
    engine::RenderTexture unused(2, 2);  // made by the draw that first samples it
    sum.SetTexture("_B", &unused);
    // The first blit left red at 1 in the target, so without this clear the final check would pass
    // even if the second blit drew elsewhere.
    engine::RenderTexture::SetActive(&target);
    engine::Graphics::ClearRenderTarget(true, true, Color::Black());
    engine::RenderTexture::SetActive(nullptr);
    engine::Graphics::Blit(nullptr, &target, &sum);
    // Only red is compared: _A alone brings it to 1, whatever the new texture contains.
    EXPECT_EQ(target.ReadPixels().at(3).r, 1.0f) << "the blit drew into its target, not into the texture it samples";
}

}  // namespace
}  // namespace engine_test
