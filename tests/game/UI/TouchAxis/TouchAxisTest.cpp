// The touch sticks: a finger pressed, dragged and lifted through the real event system, the
// stick's value and clamping, and what reaches the input manager.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "game/GameWorld.h"
#include "Voltrik/UI/TouchAxis/TouchAxisDirection.h"
#include "Voltrik/UI/TouchAxis/TouchAxisMovement.h"

namespace VoltrikTest {
namespace {

using engine::Input;
using Voltrik::Managers::InputManager;
using Voltrik::Managers::LocalConfig;
using Voltrik::UI::TouchAxis;
using Voltrik::UI::TouchAxisDirection;
using Voltrik::UI::TouchAxisMovement;

// Compares each component with an absolute tolerance of 1e-4. The checks do not stop the test, and
// a failure is reported from inside this helper, so `what` is what tells the calls apart.
void TouchAxisTest_ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A booted game in touch mode on an 800 x 600 screen.
class TouchAxisTest : public ::testing::Test {
protected:
    // The virtual screen is set before the world boots, so canvases start out at 800 x 600. The
    // component lookups follow Build because they go through `world.mainObject`, and touch mode is
    // on before a test runs its first frame.
    void SetUp() override {
        engine::Screen::SetVirtual(800, 600, engine::Screen::DefaultDpi);
        world.Begin();
        world.Build();
        input = world.mainObject->GetComponent<InputManager>();
        world.mainObject->GetComponent<LocalConfig>()->Set<bool>("touch_control", true);
    }

    // A stick of `size` layout units centred at `center` (from the canvas's bottom-left), with a
    // 40-unit handle anchored at its centre; both are raycast targets, as drawn sticks are.
    template <class Axis>
    Axis* MakeStick(engine::GameObject* canvas, const char* name, glm::vec2 center, glm::vec2 size) {
        // Both anchors sit at the canvas's bottom-left and the pivot is central, so `center` is
        // the stick's middle: {150, 150} with size 200 covers 50 to 250 on both axes.
        engine::GameObject* areaObject = engine_test::MakeRect(canvas, name, {{0, 0}, {0, 0}, center, size, {0.5f, 0.5f}});
        areaObject->AddComponent<engine::Image>();
        // With its anchors at the middle of the area, the handle's anchored position is its offset
        // from the stick's centre, which is what HandleOf reads.
        engine::GameObject* handleObject = engine_test::MakeRect(areaObject, "Handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
        handleObject->AddComponent<engine::Image>();
        Axis* axis = areaObject->AddComponent<Axis>();
        // The rects are wired by hand, and must be before a frame or a pointer event reaches the
        // stick.
        axis->area = engine_test::Rect(areaObject);
        axis->handle = engine_test::Rect(handleObject);
        return axis;
    }

    // In layout units, not pixels, so the canvas scale does not change the expected numbers.
    static glm::vec2 HandleOf(const TouchAxis& axis) { return axis.handle->anchoredPosition; }

    GameWorld world;
    // Not owned: the component belongs to `world.mainObject`. Set in SetUp.
    InputManager* input = nullptr;
};

TEST_F(TouchAxisTest, APressDragAndReleaseThroughTheEventSystemDriveTheInputManager) {
    engine::GameObject* canvas = engine_test::MakeCanvas("TouchControls");
    auto* move = MakeStick<TouchAxisMovement>(canvas, "Move", {150, 150}, {200, 200});
    auto* aim = MakeStick<TouchAxisDirection>(canvas, "Aim", {650, 150}, {200, 200});
    world.Frame();

    // The left thumb presses half-way right on the movement stick.
    Input::TouchDown(11, {200, 150});
    // The frame delivers the touch and carries it to the input manager. The press is 50 units
    // right of the centre at 150, and half the size is 100, so the value is 0.5.
    world.Frame();
    TouchAxisTest_ExpectNear(move->value, {0.5f, 0}, "movement stick");
    TouchAxisTest_ExpectNear(HandleOf(*move), {50, 0}, "movement handle");
    TouchAxisTest_ExpectNear(input->Movement(), {0.5f, 0}, "Movement");
    TouchAxisTest_ExpectNear(input->Direction(), {0.5f, 0}, "Direction follows the movement");
    EXPECT_FALSE(input->MainAction());

    // The right thumb presses the aiming stick dead centre: no direction yet, but firing.
    Input::TouchDown(12, {650, 150});
    world.Frame();
    TouchAxisTest_ExpectNear(aim->value, {0, 0}, "aiming stick");
    // Firing follows from the press itself, not from how far the stick is pushed: the value is
    // still zero here.
    EXPECT_TRUE(input->MainAction());
    TouchAxisTest_ExpectNear(input->Direction(), {0.5f, 0}, "a centred aim still faces the movement");

    // Both drag: the aim straight up to the rim, the movement far out of its area.
    Input::TouchMove(12, {650, 250});
    // x = 400 lies outside both sticks, yet finger 11 keeps driving the one it pressed. Its offset
    // of 250 is cut to the radius of 100, giving a value of 1.
    Input::TouchMove(11, {400, 150});
    world.Frame();
    TouchAxisTest_ExpectNear(aim->value, {0, 1}, "aiming stick");
    TouchAxisTest_ExpectNear(HandleOf(*aim), {0, 100}, "aiming handle");
    // Once the aim has a direction of its own, it takes over from the movement.
    TouchAxisTest_ExpectNear(input->Direction(), {0, 1}, "Direction");
    TouchAxisTest_ExpectNear(move->value, {1, 0}, "movement stick");
    TouchAxisTest_ExpectNear(HandleOf(*move), {100, 0}, "movement handle on the rim");
    TouchAxisTest_ExpectNear(input->Movement(), {1, 0}, "Movement");
    EXPECT_TRUE(input->MainAction());
    // The fingers are the UI's, not the world's.
    EXPECT_TRUE(Input::IsTouchClaimed(Input::GetTouch(0).fingerId));
    // Touches are listed by index but claimed by finger id, hence the lookup. Both fingers are
    // still down, so both indices exist.
    EXPECT_TRUE(Input::IsTouchClaimed(Input::GetTouch(1).fingerId));

    // Lifting the aim stops firing; lifting the movement stops the hero.
    Input::TouchUp(12, {650, 250});
    world.Frame();
    TouchAxisTest_ExpectNear(aim->value, {0, 0}, "released aim");
    TouchAxisTest_ExpectNear(HandleOf(*aim), {0, 0}, "aiming handle back at the centre");
    EXPECT_FALSE(input->MainAction());
    // Finger 11 is still held at the rim, so the direction falls back to the movement's {1, 0},
    // not to zero.
    TouchAxisTest_ExpectNear(input->Direction(), {1, 0}, "facing the movement again");
    // The finger lifts outside the stick's area, and the release must still reach the stick.
    Input::TouchUp(11, {400, 150});
    world.Frame();
    TouchAxisTest_ExpectNear(input->Movement(), {0, 0}, "Movement");
    TouchAxisTest_ExpectNear(input->Direction(), {0, 0}, "Direction");
    TouchAxisTest_ExpectNear(HandleOf(*move), {0, 0}, "movement handle back at the centre");
}

// `scale` picks the canvas; `size` and `handle` are in layout units, and `value` is the handle
// offset divided by half the size on each axis.
struct TouchAxisTest_ValueCase {
    const char* name;
    float scale;
    glm::vec2 size;
    glm::vec2 screen;  // pixels; the stick's centre is at (150, 150) layout units
    glm::vec2 value, handle;
};

TEST_F(TouchAxisTest, ThePointerIsConfinedToACircleOfHalfTheWidthAndScaledByHalfTheSize) {
    // The corner case is offset by (90, 90), about 127 long; cut to the radius of 100 it keeps its
    // diagonal and becomes about 70.7 on each axis.
    const float r = 100.0f / std::sqrt(2.0f);
    // The radius comes from the width alone while each axis is divided by its own half size, so y
    // may pass 1: in a 200 x 100 area an offset of 90 gives 90 / 50 = 1.8. In a 100 x 200 area an
    // offset of 80 is cut to 50 and gives 50 / 100 = 0.5. At scale 2, pixel (400, 300) is layout
    // point (200, 150).
    const TouchAxisTest_ValueCase cases[] = {
        {"centre", 1, {200, 200}, {150, 150}, {0, 0}, {0, 0}},
        {"half-way right", 1, {200, 200}, {200, 150}, {0.5f, 0}, {50, 0}},
        {"the corner is beyond the rim", 1, {200, 200}, {240, 240}, {r / 100, r / 100}, {r, r}},
        {"outside the area", 1, {200, 200}, {150, 0}, {0, -1}, {0, -100}},
        {"wide area: y by half the height", 1, {200, 100}, {180, 190}, {0.3f, 0.8f}, {30, 40}},
        {"wide area: within the circle beyond the height", 1, {200, 100}, {150, 240}, {0, 1.8f}, {0, 90}},
        {"wide area: clamped by half the width", 1, {200, 100}, {150, 350}, {0, 2}, {0, 100}},
        {"tall area: the circle is the width's", 1, {100, 200}, {150, 230}, {0, 0.5f}, {0, 50}},
        {"canvas at scale 2", 2, {200, 200}, {400, 300}, {0.5f, 0}, {50, 0}},
    };
    engine::GameObject* canvas1 = engine_test::MakeCanvas("Scale1", 1.0f);
    engine::GameObject* canvas2 = engine_test::MakeCanvas("Scale2", 2.0f);
    for (const TouchAxisTest_ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* stick = MakeStick<TouchAxisMovement>(c.scale == 1 ? canvas1 : canvas2, "Stick", {150, 150}, c.size);
        engine::PointerEventData press;
        press.position = c.screen;
        // Called directly, without a raycast, so a press outside the area still reaches the stick.
        // The value and handle change within the call; the input manager is checked after a frame.
        stick->OnPointerDown(press);
        TouchAxisTest_ExpectNear(stick->value, c.value, "value");
        TouchAxisTest_ExpectNear(HandleOf(*stick), c.handle, "handle");
        world.Frame();
        TouchAxisTest_ExpectNear(input->Movement(), c.value, "Movement");
        // The stick never gets a release, so it is removed at once to keep a pressed stick out of
        // the next case.
        engine::Object::DestroyImmediate(stick->gameObject());
    }
}

TEST_F(TouchAxisTest, ACollapsedAreaLeavesTheValueAlone) {
    engine::GameObject* canvas = engine_test::MakeCanvas("TouchControls");
    auto* stick = MakeStick<TouchAxisDirection>(canvas, "Aim", {150, 150}, {200, 200});
    engine::PointerEventData press;
    press.position = {200, 150};
    stick->OnPointerDown(press);
    // The width collapses while the stick is held. Half of it is now zero, which leaves no circle
    // and nothing to divide x by, so the drag must be ignored although the height is still 200.
    stick->area->sizeDelta = {0, 200};
    press.position = {250, 250};
    stick->OnDrag(press);
    TouchAxisTest_ExpectNear(stick->value, {0.5f, 0}, "value");
    world.Frame();
    TouchAxisTest_ExpectNear(input->Direction(), {0.5f, 0}, "Direction");
    // The stick still counts as pressed, with the value of the last usable position.
    EXPECT_TRUE(input->MainAction());
}

TEST_F(TouchAxisTest, ShowingTheSticksResetsThemAndReleasesTheMainAction) {
    engine::GameObject* canvas = engine_test::MakeCanvas("TouchControls");
    auto* move = MakeStick<TouchAxisMovement>(canvas, "Move", {150, 150}, {200, 200});
    auto* aim = MakeStick<TouchAxisDirection>(canvas, "Aim", {650, 150}, {200, 200});
    engine::PointerEventData press;
    press.position = {200, 200};
    move->OnPointerDown(press);
    press.position = {600, 100};
    aim->OnPointerDown(press);
    // The canvas is hidden with both sticks pushed, to (0.5, 0.5) and (-0.5, -0.5), and neither
    // gets a release.
    canvas->SetActive(false);
    world.Frame();

    canvas->SetActive(true);
    // Checked before another frame runs: the sticks must be reset by the time SetActive returns.
    // The input manager is checked after the next frame.
    TouchAxisTest_ExpectNear(move->value, {0, 0}, "movement stick");
    TouchAxisTest_ExpectNear(HandleOf(*aim), {0, 0}, "aiming handle");
    world.Frame();
    TouchAxisTest_ExpectNear(input->Movement(), {0, 0}, "Movement");
    TouchAxisTest_ExpectNear(input->Direction(), {0, 0}, "Direction");
    EXPECT_FALSE(input->MainAction());
}

}  // namespace
}  // namespace VoltrikTest
