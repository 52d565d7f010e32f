// Scene renderers with no GL context: which renderers the pipeline sees, their world bounds, the
// line renderer's points, and every render component authored in a scene file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using ::testing::HasSubstr;

// Builds render components in code or loads them from JSON, then compares what the engine reports
// with values worked out by hand. One path runs from AddComponent or SetEnabled to the shared list
// behind Renderer::Enabled(), another from transform and size fields to world bounds. The loading
// tests put a TempContent in place first, because scene and prefab names are resolved against the
// content root it sets. The renderer list is static, so the check that it ends up empty relies on
// no renderer being left over from an earlier test.
class RendererTest : public EngineTest {};

// Compares addresses, so a second renderer with equal settings does not count as a match. The list
// holds Ref handles, which is why each entry is unwrapped with Get() before the comparison.
bool Registered(const engine::Renderer* r) {
    const auto& all = engine::Renderer::Enabled();
    return std::any_of(all.begin(), all.end(), [r](const engine::Ref<engine::Renderer>& e) { return e.Get() == r; });
}

// Checks the box axis by axis, so a failure names the axis that is off. The 1e-4 tolerance is
// needed because a 90 degree turn in float arithmetic leaves tiny remainders where the exact
// result would be zero.
void ExpectBounds(const engine::Bounds& b, glm::vec3 min, glm::vec3 max) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], min[i], 1e-4f) << "min axis " << i;
        EXPECT_NEAR(b.max[i], max[i], 1e-4f) << "max axis " << i;
    }
}

TEST_F(RendererTest, RenderersAreDrawnWhileEnabledAndActiveInALoadedScene) {
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(Registered(a));
    EXPECT_TRUE(Registered(b));
    // Disabling the component and deactivating its object are separate ways out of the list. Both
    // are tried, on different renderers, so each can also show that the other's entry is left
    // alone.
    a->SetEnabled(false);
    EXPECT_FALSE(Registered(a));
    EXPECT_TRUE(Registered(b)) << "removing one keeps the others";
    a->SetEnabled(true);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(Registered(b));
    engine::Object::DestroyImmediate(a->gameObject());
    // The sprite still exists at this point, but its object is inactive. An empty list therefore
    // shows both that destroying an object unregisters its renderer and that the inactive one has
    // not come back.
    EXPECT_TRUE(engine::Renderer::Enabled().empty());

    // A detached object belongs to no scene. Its line renderer is enabled by default, yet must
    // stay out of the list.
    std::unique_ptr<engine::GameObject> detached = engine::GameObject::CreateDetached("Template");
    auto* templ = detached->AddComponent<engine::LineRenderer>();
    EXPECT_FALSE(Registered(templ)) << "templates are never drawn";
}

TEST_F(RendererTest, RendererBoundsFollowTheirObjectsTransform) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 4, 6});
    // The cube primitive spans -0.5 to 0.5 on each axis. Scaled by 2, 4, 6 the half extents are 1,
    // 2, 3, and moving it to x = 10 gives 9..11, -2..2 and -3..3.
    ExpectBounds(mesh->bounds(), {9, -2, -3}, {11, 2, 3});
    go->transform()->SetEulerAngles({0, 90, 0});
    // A quarter turn around y swaps the x and z half extents. Depth 3 now lies along x, giving 10
    // - 3 = 7 to 13, and width 1 lies along z.
    ExpectBounds(mesh->bounds(), {7, -2, -1}, {13, 2, 1});

    auto* sprite = engine::GameObject::Create("Figure")->AddComponent<engine::SpriteRenderer>();
    sprite->size = {2, 1};
    sprite->transform()->SetEulerAngles({90, 0, 0});  // lying flat, for a camera looking down
    // Turning 90 degrees around x lays the sprite's height along z. A size of 2 by 1 becomes 2
    // wide and 1 deep, with no thickness in y.
    ExpectBounds(sprite->bounds(), {-1, 0, -0.5f}, {1, 0, 0.5f});
}

TEST_F(RendererTest, LineRendererPointsCanBeSetOneByOneOrAllAtOnce) {
    engine::GameObject* go = engine::GameObject::Create("Arc");
    auto* line = go->AddComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    // SetPosition does not grow the line. With no points yet, even index 0 is out of range, so the
    // count has to be set first.
    EXPECT_THROW(line->SetPosition(0, {1, 2, 3}), engine::ArgumentOutOfRange);
    EXPECT_THROW(line->SetPositionCount(-1), engine::ArgumentOutOfRange);
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(2), glm::vec3(1, 2, 3));
    // Points added by SetPositionCount start at the origin until they are set.
    EXPECT_EQ(line->GetPosition(0), glm::vec3(0));
    EXPECT_THROW(line->GetPosition(3), engine::ArgumentOutOfRange);

    const std::vector<glm::vec3> arc = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}};
    line->SetPositions(arc);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPositions(), arc);
    line->startWidth = line->endWidth = 0.5f;
    line->widthMultiplier = 2.0f;
    // The points span 0..3 in x, -1..1 in y and 0 in z. The width is 0.5 * 2 = 1, so the box grows
    // by half of that, 0.5, on every side, including z where the points are flat.
    ExpectBounds(line->bounds(), {-0.5f, -1.5f, -0.5f}, {3.5f, 1.5f, 0.5f});
    go->transform()->SetPosition({0, 10, 0});
    // In world space, the mode the line starts in here, the points are already final. Moving the
    // object must not shift the bounds.
    ExpectBounds(line->bounds(), {-0.5f, -1.5f, -0.5f}, {3.5f, 1.5f, 0.5f});
    line->useWorldSpace = false;
    // The same points are now read relative to the object, so its y of 10 is added: -1.5 + 10 =
    // 8.5 and 1.5 + 10 = 11.5.
    ExpectBounds(line->bounds(), {-0.5f, 8.5f, -0.5f}, {3.5f, 11.5f, 0.5f});
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RendererTest, RenderComponentsLoadTheirAuthoredFieldsFromAScene) {
    TempContent content;
    content.Write("scenes/Level.json", R"({ "objects": [
      { "name": "Main Camera", "components": [ { "type": "Engine.Camera", "fieldOfView": 50, "depth": 2,
          "clearFlags": "Depth", "orthographic": true, "orthographicSize": 12, "rect": [0, 0, 0.5, 1],
          "cullingMask": 5, "backgroundColor": "#102030" } ] },
      { "name": "Sun", "components": [ { "type": "Engine.Light", "color": [1, 0.9, 0.8, 1], "intensity": 1.5 } ] },
      { "name": "Lighting", "components": [ { "type": "Engine.RenderSettings", "ambientLight": [0.2, 0.2, 0.3, 1],
          "fog": true, "fogMode": "Exponential", "fogDensity": 0.05 } ] },
      { "name": "Figure", "components": [ { "type": "Engine.SpriteRenderer", "color": "#FF0000", "size": [2, 3] } ] },
      { "name": "Arc", "components": [ { "type": "Engine.LineRenderer", "positions": [[0, 0, 0], [0, 1, 0]],
          "startWidth": 0.2, "endWidth": 0.05, "startColor": "#FFFFFF", "endColor": "#FFFFFF00" } ] },
      { "name": "Flame", "components": [ { "type": "Engine.ParticleSystem", "duration": 0.2, "looping": false,
          "startSpeed": [2, 4], "startColor": "#FFA000", "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 } ],
          "shape": { "type": "Cone", "angle": 10, "radius": 0.1 }, "simulationSpace": "World", "stopAction": "Destroy",
          "enabled": false } ] },
      { "name": "Rock", "components": [ { "type": "Engine.MeshFilter", "mesh": "Capsule" }, { "type": "Engine.MeshRenderer" } ] }
    ] })");
    engine::Scene* scene = engine::SceneManager::LoadScene("Level");
    auto* camera = scene->FindRootObject("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_EQ(camera->depth, 2.0f);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 12.0f);
    EXPECT_EQ(camera->rect, glm::vec4(0, 0, 0.5f, 1));
    // The mask is a plain integer in the file, and 5 sets bits 0 and 2.
    EXPECT_EQ(camera->cullingMask, 5);
    EXPECT_EQ(engine::Camera::main(), camera);
    EXPECT_EQ(engine::Light::main(), scene->FindRootObject("Sun")->GetComponent<engine::Light>());
    EXPECT_EQ(engine::Light::main()->intensity, 1.5f);
    ASSERT_NE(engine::RenderSettings::Active(), nullptr);
    EXPECT_EQ(engine::RenderSettings::Active()->fogMode, engine::FogMode::Exponential);
    EXPECT_TRUE(engine::RenderSettings::Active()->fog);
    auto* sprite = scene->FindRootObject("Figure")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->color, engine::Color::Red());
    EXPECT_EQ(sprite->size, glm::vec2(2, 3));
    auto* line = scene->FindRootObject("Arc")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    // The eight-digit form of a colour carries alpha in its last two digits, so "#FFFFFF00" is
    // white with alpha 0.
    EXPECT_EQ(line->endColor.a, 0.0f);
    auto* flame = scene->FindRootObject("Flame")->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(flame->enabled());
    EXPECT_FALSE(flame->isPlaying()) << "a disabled system is not played on awake";
    ASSERT_EQ(flame->bursts.size(), 1u);
    EXPECT_EQ(flame->bursts[0].count, 12);
    EXPECT_EQ(flame->shape.angle, 10.0f);
    EXPECT_EQ(flame->stopAction, engine::ParticleStopAction::Destroy);
    EXPECT_EQ(flame->startSpeed, glm::vec2(2, 4));
    auto* rock = scene->FindRootObject("Rock")->GetComponent<engine::MeshFilter>();
    EXPECT_EQ(rock->sharedMesh()->name, "Capsule");
}

TEST_F(RendererTest, AnUnknownPrimitiveIsAContentErrorNamingTheField) {
    TempContent content;
    content.Write("prefabs/Odd.json", R"({ "name": "Odd", "components": [ { "type": "Engine.MeshFilter", "mesh": "Teapot" } ] })");
    // The checks on the message sit in the catch block and would be skipped if nothing were
    // thrown, so reaching the line after the call is itself recorded as a failure.
    try {
        engine::ContentLoader::LoadPrefab("Odd");
        ADD_FAILURE() << "loading did not fail";
    } catch (const engine::ContentError& e) {
        // The message shows the path under "data/", although the content root is a temporary
        // folder with another name.
        EXPECT_THAT(e.what(), HasSubstr("data/prefabs/Odd.json"));
        EXPECT_THAT(e.what(), HasSubstr("mesh"));
        EXPECT_THAT(e.what(), HasSubstr("Teapot"));
    }
}

}  // namespace
}  // namespace engine_test
