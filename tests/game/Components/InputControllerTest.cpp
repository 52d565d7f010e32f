// The player's controller: the input manager's values reach the hero, the rotatable sockets aim
// at the cursor (or straight ahead on touch screens), and the hero fires only while the main
// action is held, never when the click was the UI's.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Quaternion.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/InputController.h"
#include "Voltrik/Components/Watcher.h"
#include "Voltrik/Components/WorldCursor.h"

namespace VoltrikTest {
namespace {

using engine::Input;
using engine::KeyCode;
using Voltrik::Unit;
using Voltrik::Components::InputController;
using Voltrik::Components::ItemSocket;
using Voltrik::Managers::InputManager;
using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::MainManager;

// Checks each axis on its own, so a failure names the one that is off. The default tolerance
// leaves room for rounding in rotated and normalised vectors.
void InputControllerTest_ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A hero with the player's controller in a booted game: one primary and one secondary socket,
// both rotatable, and a fixed primary socket.
class InputControllerTest : public UnitWorld {
protected:
    // The content root and the virtual screen are set before the world is built, and the managers
    // are fetched only once the main manager is ready. A failed ASSERT here makes gtest skip the
    // test body, so no test runs with null managers.
    void SetUp() override {
        UnitWorld::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::Screen::SetVirtual(800, 600, engine::Screen::DefaultDpi);
        world.Begin();
        world.Build();
        ASSERT_TRUE(MainManager::IsReady());
        input = world.mainObject->GetComponent<InputManager>();
        config = world.mainObject->GetComponent<LocalConfig>();
        hero = MakeUnit({0, 1, 0}, "Hero");
        gun = AddSocket(*hero, "Gun");
        gun->rotatable = true;
        // Half a unit off the hero's centre, so the aiming test can tell a direction taken from
        // the socket itself from one taken from the hero.
        gun->transform()->SetLocalPosition({0.5f, 0, 0});
        fixed = AddSocket(*hero, "Fixed");
        turret = AddSocket(*hero, "Turret");
        turret->rotatable = true;
        hero->primarySockets = {gun, fixed};
        hero->secondarySockets = {turret};
        controller = hero->gameObject()->AddComponent<InputController>();
        // With null, the controller takes the Unit on its own object, here the hero.
        controller->Init(nullptr);
    }

    // The cast is unchecked and the item is dereferenced at once, so the socket must still hold a
    // CountingItem.
    static int Uses(const ItemSocket* socket) { return static_cast<CountingItem*>(socket->item.Get())->uses; }

    // The main camera behind and above the origin, with the world cursor on the ground layer and
    // the watcher following the hero.
    Voltrik::Components::WorldCursor* AddCursor() {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        world.mainManager->mainCamera = camera->AddComponent<engine::Camera>();
        auto* watcher = camera->AddComponent<Voltrik::Watcher>();
        watcher->target = hero->gameObject();
        // The ground lies at height 0 while the hero stands at 1, so a cursor reported at height 1
        // cannot simply be the point hit on the ground.
        LayerGround(0.0f);
        auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<Voltrik::Components::WorldCursor>();
        cursor->watcher = watcher;
        // The field is a bit mask, so the layer index has to be shifted into its bit.
        cursor->cursorLayers = 1 << GroundLayer;
        // Tests that skip this step run without a world cursor, and then the mouse gives no
        // direction.
        input->SetWorldCursor(cursor);
        return cursor;
    }

    GameWorld world;
    // Filled in by SetUp. gtest builds a new fixture for each test, so none of these pointers
    // carries over.
    InputManager* input = nullptr;
    LocalConfig* config = nullptr;
    Unit* hero = nullptr;
    ItemSocket* gun = nullptr;
    ItemSocket* fixed = nullptr;
    ItemSocket* turret = nullptr;
    InputController* controller = nullptr;
};

TEST_F(InputControllerTest, InitFindsTheUnitOnItsOwnObject) {
    EXPECT_EQ(controller->ControlledUnit(), hero);

    // A unit given explicitly wins over the object's own.
    Unit* other = MakeUnit({5, 1, 0}, "Other");
    auto* remote = engine::GameObject::Create("Remote")->AddComponent<InputController>();
    remote->Init(other);
    EXPECT_EQ(remote->ControlledUnit(), other);
}

TEST_F(InputControllerTest, MovementAndDirectionReachTheHeroAndTheMainActionFiresThePrimaryItems) {
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::D, true);
    world.Frame();
    // W gives +z and D gives +x. The diagonal is passed on unnormalised, with a length of about
    // 1.41.
    EXPECT_EQ(hero->moveDirection, glm::vec3(1, 0, 1));
    // Keyboard and mouse without a cursor: no direction, so the facing stays.
    InputControllerTest_ExpectNear(hero->LookDirection(), {0, 0, 1});

    Input::SetMouseButton(0, true);
    world.Frame(3);
    // One use per held frame, so three frames give three. The fixed socket fires as well: being
    // rotatable matters for aiming, not for firing.
    EXPECT_EQ(Uses(gun), 3);
    EXPECT_EQ(Uses(fixed), 3);
    EXPECT_EQ(Uses(turret), 0) << "the controller never uses the secondary items";
    Input::SetMouseButton(0, false);
    // The other button is now held instead, and neither count may move.
    Input::SetMouseButton(1, true);
    world.Frame(2);
    EXPECT_EQ(Uses(gun), 3);
    EXPECT_EQ(Uses(turret), 0);

    // Touch mode: the sticks' values, y of the stick to world z.
    config->Set<bool>("touch_control", true);
    input->SetMovement({-0.5f, 0.25f});
    input->SetDirection({1, -1});
    input->SetMainAction(true);
    world.Frame();
    EXPECT_EQ(hero->moveDirection, glm::vec3(-0.5f, 0, 0.25f));
    // Compared exactly: stick (1, -1) becomes (1, 0, -1) and keeps its length, just as the
    // movement does above.
    EXPECT_EQ(hero->LookDirection(), glm::vec3(1, 0, -1));
    // Three uses from the mouse and one from this single touch frame.
    EXPECT_EQ(Uses(gun), 4);
}

TEST_F(InputControllerTest, WhilePausedTheHeroKeepsItsLastMoveAndDoesNotFire) {
    Input::SetKey(KeyCode::S, true);
    world.Frame();
    ASSERT_EQ(hero->moveDirection, glm::vec3(0, 0, -1));
    MainManager::SetPause(true);
    // The keys change during the pause, so a controller that still read them would turn the hero
    // from -z to -x.
    Input::SetKey(KeyCode::S, false);
    Input::SetKey(KeyCode::A, true);
    Input::SetMouseButton(0, true);
    world.Frame(3);
    EXPECT_EQ(hero->moveDirection, glm::vec3(0, 0, -1));
    EXPECT_EQ(Uses(gun), 0);

    MainManager::SetPause(false);
    // A and the button are still held, so the first frame after the pause picks up both: the move
    // becomes -x and the gun fires once.
    world.Frame();
    EXPECT_EQ(hero->moveDirection, glm::vec3(-1, 0, 0));
    EXPECT_EQ(Uses(gun), 1);
}

TEST_F(InputControllerTest, WithoutAUnitItLogsInitFailedOnceAndThenStaysIdle) {
    LogRecorder log;
    engine::GameObject* lonely = engine::GameObject::Create("Lonely");
    auto* idle = lonely->AddComponent<InputController>();
    // Nothing is passed in and the object carries no Unit, so both ways of finding one fail.
    idle->Init(nullptr);
    Input::SetKey(KeyCode::W, true);
    Input::SetMouseButton(0, true);
    // Five frames with movement and fire held: an error repeated per frame would be counted more
    // than once. The fixture's own controller runs too, but the text counted names Lonely.
    world.Frame(5);
    EXPECT_EQ(log.Count("[Lonely][InputController] Init failed."), 1);
    for (const LogRecorder::Entry& e : log.entries) {
        if (e.text == "[Lonely][InputController] Init failed.") {
            EXPECT_EQ(e.type, engine::LogType::Error);
        }
        EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
    }
    EXPECT_EQ(idle->ControlledUnit(), nullptr);
}

TEST_F(InputControllerTest, ADestroyedHeroLeavesTheControllerNothingToDo) {
    LogRecorder log;
    engine::GameObject* lonely = engine::GameObject::Create("Pilot");
    auto* remote = lonely->AddComponent<InputController>();
    // This controller sits on another object, so it outlives the hero it steers, while the
    // fixture's own one goes with the hero.
    remote->Init(hero);
    engine::Object::Destroy(hero->gameObject());
    Input::SetMouseButton(0, true);
    world.Frame(3);
    // Finishing the frames without a logged exception is the whole expectation.
    for (const LogRecorder::Entry& e : log.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
}

TEST_F(InputControllerTest, RotatableSocketsTrackTheCursorAndFaceAheadOnTouchScreens) {
    Voltrik::Components::WorldCursor* cursor = AddCursor();
    // A yaw of 30 degrees is neither straight ahead nor an aim at the cursor, so any write to the
    // fixed socket would show.
    fixed->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 30, 0}));
    const glm::quat fixedRotation = fixed->transform()->LocalRotation();

    // One point on each side of the middle of the 800-pixel width, so the sockets have to turn
    // again and cannot pass with a single aim.
    const glm::vec2 mice[] = {{600, 200}, {250, 400}};
    for (const glm::vec2 mouse : mice) {
        Input::SetMousePosition(mouse);
        world.Frame(2);
        ASSERT_NEAR(cursor->Position().y, 1.0f, 1e-4f) << "on the hero's plane";
        for (const ItemSocket* socket : {gun, turret}) {
            // Measured from each socket's own position, so the gun and the turret are each held to
            // their own line to the cursor.
            const glm::vec3 toCursor = glm::normalize(cursor->Position() - socket->transform()->Position());
            InputControllerTest_ExpectNear(socket->transform()->Forward(), toCursor);
        }
    }
    EXPECT_EQ(fixed->transform()->LocalRotation(), fixedRotation);

    config->Set<bool>("touch_control", true);
    world.Frame();
    // Identity in local space means straight ahead of the hero, whichever way the hero faces. The
    // last cursor aim must be gone after one frame.
    EXPECT_EQ(gun->transform()->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(turret->transform()->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(fixed->transform()->LocalRotation(), fixedRotation);
}

TEST_F(InputControllerTest, TheHeroDoesNotFireWhenThePlayerClicksAUiButton) {
    engine::GameObject* canvas = engine::GameObject::CreateUI("HUD");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* pause = engine::GameObject::CreateUI("Pause");
    pause->transform()->SetParent(canvas->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(pause->transform());
    // With both anchors and the pivot at the corner, sizeDelta is the full size: the button covers
    // 100 by 50 from that corner. The mouse at (40, 20) is on it, and (400, 300) is well outside.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = {100, 50};
    pause->AddComponent<engine::Image>();
    int clicks = 0;
    pause->AddComponent<engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });

    // A quick click, then a long press, on the button.
    Input::SetMousePosition({40, 20});
    // Pressed and released before a frame runs, so the click must be noticed although no frame
    // sees the button held.
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    world.Frame();
    Input::SetMouseButton(0, true);
    world.Frame(4);
    Input::SetMouseButton(0, false);
    world.Frame();
    // One click per press: the four held frames add none, and none of the frames over the button
    // fires the gun.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Uses(gun), 0);

    // The same press in the world fires.
    Input::SetMousePosition({400, 300});
    Input::SetMouseButton(0, true);
    world.Frame(2);
    EXPECT_EQ(clicks, 2);
    // Two held frames away from the button give two shots, while the click count stays at 2.
    EXPECT_EQ(Uses(gun), 2);
}

}  // namespace
}  // namespace VoltrikTest
