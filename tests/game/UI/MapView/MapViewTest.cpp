// MapView: the map camera on exactly while the view shows, drawing into the view's rectangle.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "Voltrik/UI/MapView/MapView.h"
#include "Voltrik/UI/ShowWhileEnabled/ShowWhileEnabled.h"

using namespace Voltrik;
using VoltrikTest::GameWorld;

namespace {

// An empty screen type whose object carries the view as a child and a ShowWhileEnabled component
// beside it. The tests open and close that screen and read the results off the camera and a marker
// object. SetUp leaves both switched off and hands them over after the world is built, so opening
// the screen is what turns them on. The camera's rect is a fraction of the screen, which is why
// the checks multiply it back into pixels.
class MapViewTestScreen : public Screens::UIScreen {};

class MapViewFit : public ::testing::Test {
protected:
    void SetUp() override {
        world.Begin();
        screen = world.AddScreen<MapViewTestScreen>("Hud");
        auto child = engine::GameObject::CreateDetached("Map", true);
        rt = dynamic_cast<engine::RectTransform*>(child->transform());
        rt->anchorMin = rt->anchorMax = rt->pivot = {1.0f, 1.0f};
        rt->anchoredPosition = {-16.0f, -16.0f};
        rt->sizeDelta = {160.0f, 120.0f};
        view = child->AddComponent<UI::MapView>();
        show = screen->gameObject()->AddComponent<UI::ShowWhileEnabled>();
        // Ownership moves to the screen's object, so child is empty from here on; rt and view
        // still point at the same transform and component.
        screen->gameObject()->AttachChild(std::move(child));
        world.Build();
        engine::GameObject* cam = engine::GameObject::Create("Map Camera");
        camera = cam->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        marker = engine::GameObject::Create("Marker");
        marker->SetActive(false);
        view->camera = camera;
        show->objects = {marker};
    }

    GameWorld world;
    MapViewTestScreen* screen = nullptr;
    engine::RectTransform* rt = nullptr;
    UI::MapView* view = nullptr;
    UI::ShowWhileEnabled* show = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_F(MapViewFit, TheCameraDrawsIntoTheViewOnlyWhileItShows) {
    screen->Open();
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(marker->activeSelf());
    // 1280 x 720 at scale 1: the view's top-right corner 16 units in from the screen's.
    const glm::vec4 r = camera->rect;
    // The left edge is at 1104 pixels, a fraction of 0.8625, and the bottom edge at 584 pixels
    // counted from the bottom of the screen.
    EXPECT_NEAR(r.x * 1280.0f, 1280.0f - 16.0f - 160.0f, 1e-3f);
    EXPECT_NEAR(r.y * 720.0f, 720.0f - 16.0f - 120.0f, 1e-3f);
    EXPECT_NEAR(r.z * 1280.0f, 160.0f, 1e-3f);
    EXPECT_NEAR(r.w * 720.0f, 120.0f, 1e-3f);

    engine::Screen::SetVirtual(1920, 1080, 96);  // scale 1.35 from the next frame on
    world.Frame(2);
    // 160 * 1.35 = 216 pixels. A rect kept from before the resize would still be 0.125 of the
    // width, which is 240 pixels.
    EXPECT_NEAR(camera->rect.z * 1920.0f, 160.0f * 1.35f, 1e-2f) << "follows the view after a resize";

    screen->Switch(false);
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(MapViewFit, AViewOfNoAreaLeavesTheViewportAsItWas) {
    // One side of zero is enough for no area; the height stays as it was.
    rt->sizeDelta = {0.0f, 120.0f};
    // Values that match neither the full screen nor the view's own rectangle, so any write to the
    // rect would show.
    camera->rect = {0.1f, 0.2f, 0.3f, 0.4f};
    screen->Open();
    world.Frame();
    EXPECT_EQ(camera->rect, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(camera->enabled());
}

TEST_F(MapViewFit, AGoneCameraOrObjectIsSkipped) {
    // The view and the component beside it still refer to these two objects, so opening, running a
    // frame and closing must all cope with them gone. The fixture's own pointers are not used
    // again.
    engine::Object::DestroyImmediate(camera->gameObject());
    engine::Object::DestroyImmediate(marker);
    screen->Open();
    world.Frame();
    screen->Switch(false);
    SUCCEED();
}

}  // namespace
