// The demo scene, run for real: offscreen GL, physics, particles and lines, then the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "game/GameWorld.h"
#include "support/EngineReset.h"

namespace {

using engine::Color;

// The size of the offscreen surface, of the rendered picture and of the pixel rows; the index
// arithmetic below holds only while they agree.
constexpr int Width = 320;
constexpr int Height = 180;

class DemoSceneTest : public ::testing::Test {
protected:
    // The loop is built on the backend and the scene needs both, hence the order. When there is no
    // context the assertion leaves SetUp early and the test body is skipped, but TearDown still
    // runs, with loop_ empty.
    void SetUp() override {
        engine::SdlBackendOptions options;
        options.mode = engine::SdlBackendMode::Offscreen;
        options.width = Width;
        options.height = Height;
        backend_ = engine::SdlBackend::Create(options);
        ASSERT_NE(backend_, nullptr) << "no offscreen GL context: is Mesa's EGL installed (scripts/setup)?";
        loop_ = std::make_unique<engine::MainLoop>(*backend_);
        engine::SceneManager::LoadScene("Demo");
    }
    // The world is reset and checked for survivors while the loop and the GL context still exist.
    // The loop goes before the backend because it was built with a reference to it.
    void TearDown() override {
        VoltrikTest::GameWorld::Reset();
        reset_.Check();
        loop_.reset();
        backend_.reset();
    }

    // A fixed step of 1/60 s makes the simulated time depend on the frame count and not on the
    // machine's speed: 120 frames are two seconds.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) loop_->Frame(1.0f / 60.0f);
    }

    // Rows count from the bottom, as screen points do: (160.7, 90.2) reads index 90 * 320 + 160 =
    // 28960. The clamp keeps the index in range, so a point off the picture reads the nearest edge
    // pixel.
    Color PixelAt(const std::vector<Color>& pixels, glm::vec3 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, Width - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, Height - 1);
        return pixels[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)];
    }

    engine_test::EngineReset reset_;
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<engine::MainLoop> loop_;
};

TEST_F(DemoSceneTest, BodiesFallAndComeToRestOnTheGround) {
    engine::Scene* scene = engine::SceneManager::GetSceneByName("Demo");
    ASSERT_NE(scene, nullptr);
    std::vector<engine::Rigidbody*> bodies;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* rb = root->GetComponent<engine::Rigidbody>()) bodies.push_back(rb);
    // Together with the height check below this keeps the test from passing on an empty scene or
    // on bodies that never had to fall.
    ASSERT_GE(bodies.size(), 6u);
    float highest = 0.0f;
    for (engine::Rigidbody* rb : bodies) highest = std::max(highest, rb->position().y);
    EXPECT_GT(highest, 10.0f) << "the bodies start in the air";

    Run(300);  // five simulated seconds
    for (engine::Rigidbody* rb : bodies) {
        const std::string name = rb->gameObject()->GetName();
        const glm::vec3 p = rb->position();
        EXPECT_LT(glm::length(rb->velocity()), 0.2f) << name << " is still moving";
        // On the ground (y 0.5 for a unit body), or stacked on another body or the marker.
        EXPECT_GT(p.y, 0.3f) << name << " sank into the ground";
        // Unit bodies stacked on the ground have their centres at 0.5, 1.5 and 2.5, so the limit
        // leaves room for a stack of three.
        EXPECT_LT(p.y, 3.2f) << name << " did not come down";
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 10.0f) << name << " left the ground";
    }
}

TEST_F(DemoSceneTest, ThePictureShowsTheSkyTheGroundAndTheBlueMarker) {
    Run(120);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Draws the scene at the picture's size right before the read, so the pixels match the camera
    // that projects the points below.
    engine::RenderPipeline::RenderCameras(Width, Height);
    const std::vector<Color> pixels = engine::Graphics::ReadScreenPixels(0, 0, Width, Height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Width * Height));

    // Not blank: many distinct colours (shaded faces, particles, the line).
    std::set<int> distinct;
    // Each channel is cut to 16 steps and packed into four bits: (1, 0.5, 0) becomes 15, 7, 0,
    // which is 3952. The coarse steps keep slight shading noise from counting as new colours.
    for (const Color& c : pixels)
        distinct.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 | static_cast<int>(c.b * 15));
    EXPECT_GT(distinct.size(), 12u);

    // The top corners are sky: the camera's clear colour.
    const Color sky = camera->backgroundColor;
    // The last row is the top one, so these are indices 57280 (left) and 57599 (right).
    for (const Color& c : {pixels[(Height - 1) * Width], pixels[Height * Width - 1]}) {
        EXPECT_NEAR(c.r, sky.r, 0.03f);
        EXPECT_NEAR(c.g, sky.g, 0.03f);
        EXPECT_NEAR(c.b, sky.b, 0.03f);
    }

    // The centre of the marker's top face is blue, shaded by the sun.
    engine::GameObject* marker = engine::GameObject::Find("Marker");
    ASSERT_NE(marker, nullptr);
    const glm::vec3 top = marker->transform()->Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(top);
    // A point behind the camera still projects to some x and y, so without this check an unrelated
    // pixel could be tested.
    ASSERT_GT(screen.z, 0.0f) << "the marker is behind the camera";
    const Color m = PixelAt(pixels, screen);
    // The channels are compared with each other, with margins, because the exact shade depends on
    // the lighting.
    EXPECT_GT(m.b, 0.4f);
    EXPECT_GT(m.b, m.r + 0.2f);
    EXPECT_GT(m.b, m.g + 0.1f);

    // The ground under the middle of the picture is the ground's green-grey, lit.
    const glm::vec3 groundPoint = camera->WorldToScreenPoint(glm::vec3(0.0f, 0.0f, -7.0f));
    const Color g = PixelAt(pixels, groundPoint);
    EXPECT_GT(g.g, g.b);
    EXPECT_GT(g.g, g.r);
}

}  // namespace
