// Contexts come and go (tests, a window re-created by the platform): GPU resources are freed
// while their context lives, and the same meshes, textures, render textures and shaders draw
// again in the next context.
#include <gtest/gtest.h>

#include <memory>

#include <glad/gl.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using engine::Color;

// Draws one palette-coloured cube to the screen and into a render texture, releases the GPU
// resources, and repeats it all in a second context. The scene objects, the palette and the render
// texture are made once, before any context exists, and live through both rounds. Only the context
// belongs to a round, so the second one passes only if the GPU side is built anew from what the
// objects still hold.
class GpuReleaseTest : public EngineTest {
protected:
    // Returns null where no context can be made; the caller must check this before drawing and
    // skips the test.
    static std::unique_ptr<engine::GlContext> NewContext() {
        engine::GlContextOptions options;
        options.offscreen = true;
        options.width = 32;
        options.height = 32;
        options.vsync = false;
        std::unique_ptr<engine::GlContext> context = engine::GlContext::Create(options);
        return context;
    }
};

TEST_F(GpuReleaseTest, EverythingDrawsAgainInASecondContextAfterARelease) {
    engine::Screen::SetVirtual(32, 32, engine::Screen::DefaultDpi);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 0, -3});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = Color::Black();
    // White ambient light lets the palette's green come out at full strength, though the scene
    // adds no light.
    engine::GameObject::Create("Lighting")->AddComponent<engine::RenderSettings>()->ambientLight = Color::White();
    engine::GameObject* cube = engine::GameObject::Create("Cube");
    cube->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    auto* renderer = cube->AddComponent<engine::MeshRenderer>();
    engine::Texture2D palette(1, 1);
    palette.SetPixel(0, 0, {0.0f, 1.0f, 0.0f, 1.0f});
    palette.Apply();  // no context yet: uploaded at the first draw
    renderer->material()->SetTexture("_PaletteTex", &palette);
    renderer->material()->EnableKeyword("PALETTE");
    engine::RenderTexture target(4, 4);
    target.Create();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first context" : "second context");
        std::unique_ptr<engine::GlContext> context = NewContext();
        if (!context) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
        // The first round leaves the render texture set, so the second must clear it to draw to
        // the screen again.
        camera->targetTexture = nullptr;
        engine::RenderPipeline::RenderCameras(32, 32);
        EXPECT_PRED_FORMAT2(ColorsNear, engine::Graphics::ReadScreenPixels(16, 16, 1, 1).at(0), Color::Green());

        camera->targetTexture = &target;
        engine::RenderPipeline::RenderCameras(32, 32);
        // Row 2, column 2 of the 4 x 4 texture, index 10, which the cube covers.
        EXPECT_PRED_FORMAT2(ColorsNear, target.ReadPixels().at(2 * 4 + 2), Color::Green());

        // The names are read after the draws and before the release. The glIs* checks then need
        // this same context still current, so it must outlive the release and is destroyed only at
        // the end of the round.
        const GLuint framebuffer = target.GpuFramebuffer();
        const GLuint texture = palette.GpuTexture();
        const GLuint program = renderer->material()->shader()->VariantProgram(0, {"PALETTE"});
        engine::RenderPipeline::ReleaseGpuResources();
        EXPECT_FALSE(glIsFramebuffer(framebuffer));
        EXPECT_FALSE(glIsTexture(texture));
        EXPECT_FALSE(glIsProgram(program));
        EXPECT_TRUE(target.IsCreated()) << "a release keeps the texture's state; it is made again on use";
    }
}

}  // namespace
}  // namespace engine_test
