// Camera math with no GL context: projection of known points, rays through the screen and back,
// orthographic cameras, viewport rectangles and render texture targets, and which camera is main.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using engine::Camera;

// Projects known world points to pixels, sends rays back out through pixels, and checks which
// pixels and which camera are in use. The tests build their cameras through one shared fixture,
// and two parameterized fixtures derive from it to run the projection and ray checks over tables
// of cases. Each pixel check first fixes the size of the virtual screen, because aspect and pixel
// results follow from it. Vectors are compared per component within a tolerance, and the label
// tells which step failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class CameraTest : public EngineTest {
protected:
    // Every call makes a new object, which owns the returned camera. The name matters to the tests
    // of Camera::main(), which prefers "Main Camera".
    Camera* MakeCamera(const std::string& name = "Main Camera", glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

struct ProjectionCase {
    const char* name;
    glm::vec3 cameraPosition;
    glm::vec3 cameraEuler;
    bool orthographic;
    glm::vec3 world;
    // x and y are pixels from the bottom-left corner, and z is the distance along the view
    // direction in world units, not a normalized depth.
    glm::vec3 screen;  // on a 200 x 100 screen, vertical field of view 90 degrees / size 5
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProjectionCase.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionTest, WorldToScreenPointAndBack) {
    const ProjectionCase& c = GetParam();
    engine::Screen::SetVirtual(200, 100, engine::Screen::DefaultDpi);
    Camera* camera = MakeCamera("Main Camera", c.cameraPosition, c.cameraEuler);
    camera->fieldOfView = 90.0f;
    camera->orthographic = c.orthographic;
    camera->orthographicSize = 5.0f;
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f, "to the screen");
    // The way back works only because c.screen.z carries the distance; x and y alone would give a
    // ray, not a point.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 1e-3f, "back to the world");
}

// With 90 degrees the half height equals the distance, and aspect 2 doubles it for the half width.
// MovedAndTurnedToPlusX: the offset (10, 0, -5) is 10 ahead and 5 to the right, as right is now
// -Z; 5 / 20 of the half screen of 100 is 25, so x = 125. LookingDown: up on the screen is +Z, so
// 5 / 10 of 50 gives y = 75.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjectionTest,
    ::testing::Values(
        // Perspective: at distance 10 the view is 20 high and 40 wide.
        ProjectionCase{"AheadIsTheCentre", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 10}, {100, 50, 10}},
        ProjectionCase{"RightEdge", {0, 0, 0}, {0, 0, 0}, false, {20, 0, 10}, {200, 50, 10}},
        ProjectionCase{"HalfwayRight", {0, 0, 0}, {0, 0, 0}, false, {10, 0, 10}, {150, 50, 10}},
        ProjectionCase{"TopEdge", {0, 0, 0}, {0, 0, 0}, false, {0, 10, 10}, {100, 100, 10}},
        ProjectionCase{"BottomLeftCorner", {0, 0, 0}, {0, 0, 0}, false, {-10, -5, 5}, {0, 0, 5}},
        ProjectionCase{"MovedAndTurnedToPlusX", {5, 1, 0}, {0, 90, 0}, false, {15, 1, -5}, {125, 50, 10}},
        ProjectionCase{"LookingDown", {0, 10, 0}, {90, 0, 0}, false, {0, 0, 5}, {100, 75, 10}},
        // Orthographic: the view is 10 high and 20 wide at every distance.
        ProjectionCase{"OrthographicRight", {0, 0, 0}, {0, 0, 0}, true, {5, 0, 3}, {150, 50, 3}},
        ProjectionCase{"OrthographicCorner", {0, 0, 0}, {0, 0, 0}, true, {-10, 5, 7}, {0, 100, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenSize {
    int width, height;
    bool orthographic;
};
void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height << (s.orthographic ? " orthographic" : "");
}

class CameraRayTest : public CameraTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(CameraRayTest, RaysThroughTheCentreAndCornersLandBackOnTheirPixel) {
    const ScreenSize s = GetParam();
    engine::Screen::SetVirtual(s.width, s.height, engine::Screen::DefaultDpi);
    Camera* camera = MakeCamera("Main Camera", {3, 4, -5}, {20, 30, 0});
    camera->orthographic = s.orthographic;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);

    const engine::Ray centre = camera->ScreenPointToRay(glm::vec2(w / 2, h / 2));
    ExpectNear(centre.direction, camera->transform()->Forward(), 1e-4f, "the centre ray looks ahead");
    const glm::vec3 near = camera->transform()->InverseTransformPoint(centre.origin);
    EXPECT_NEAR(near.z, camera->nearClipPlane, 1e-4f) << "rays start on the near plane";

    for (const glm::vec2 pixel : {glm::vec2(w / 2, h / 2), glm::vec2(0, 0), glm::vec2(w, 0), glm::vec2(0, h), glm::vec2(w, h),
                                  glm::vec2(w * 0.3f, h * 0.8f)}) {
        // The arbitrary z of 123 must not influence the ray: the checks below still expect the
        // same pixel.
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(pixel, 123.0f));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Two distances catch a wrong direction as well as a wrong origin, since every point of
        // the ray has to project onto the one pixel.
        for (float distance : {1.0f, 40.0f}) {
            const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
            // The tolerance grows with the screen: 0.128 pixels at a width of 1280, 0.0064 at 64.
            EXPECT_NEAR(back.x, pixel.x, 1e-2f * w / 100.0f) << "pixel " << pixel.x << ", " << pixel.y;
            EXPECT_NEAR(back.y, pixel.y, 1e-2f * h / 100.0f) << "pixel " << pixel.x << ", " << pixel.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraRayTest,
                         ::testing::Values(ScreenSize{1280, 720, false}, ScreenSize{1080, 2400, false},
                                           ScreenSize{64, 64, false}, ScreenSize{1280, 720, true}));

TEST_F(CameraTest, PixelsComeFromTheTargetTextureOrTheScreenInsideTheRect) {
    engine::Screen::SetVirtual(400, 200, engine::Screen::DefaultDpi);
    Camera* camera = MakeCamera();
    EXPECT_EQ(camera->pixelWidth(), 400);
    EXPECT_EQ(camera->pixelHeight(), 200);

    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(camera->pixelRect(), glm::vec4(200, 0, 200, 100));
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // The viewport starts at x = 200 and is 200 wide, so its middle is 200 + 100 = 300; in y it is
    // 0 + 50.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_FLOAT_EQ(centre.x, 300.0f) << "screen points count from the whole target's corner";
    EXPECT_FLOAT_EQ(centre.y, 50.0f);

    engine::RenderTexture target(64, 32);
    camera->targetTexture = &target;
    // Back to the full rect, or the half-size one would halve the 64 x 32 expected from the
    // texture.
    camera->rect = {0, 0, 1, 1};
    EXPECT_EQ(camera->pixelWidth(), 64);
    EXPECT_EQ(camera->pixelHeight(), 32);
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, 10}).x, 32.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraNamedMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* map = MakeCamera("Map Camera");
    EXPECT_EQ(Camera::main(), map);
    Camera* main = MakeCamera("Main Camera");
    EXPECT_EQ(Camera::main(), main);
    // The list keeps creation order; being the main camera does not move a camera to the front.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{map, main}));

    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), map);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    // Enabled again first, so that the fallback to the map camera below is caused by the
    // destruction and not by the disabling.
    main->SetEnabled(true);
    engine::Object::DestroyImmediate(main->gameObject());
    EXPECT_EQ(Camera::main(), map);
    // An inactive object takes its camera out of the list just as disabling the component does.
    map->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace engine_test
