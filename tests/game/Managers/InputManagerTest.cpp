// The input manager: keyboard-and-mouse and touch modes, the ready signal, and presses the UI took.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Voltrik::Managers::InputManager;
using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameWorld;

// Tests write raw key, mouse and touch state, run a frame and then read the InputManager, because
// its values are renewed once a frame. Boot is left to each test, since one of them needs a
// start-up that halts early and another builds the world itself.
class InputManagerTest : public ::testing::Test {
protected:
    // Builds the root object; `ready` false leaves out the loading overlay, so the start-up
    // sequence stops before the game becomes ready.
    void Boot(bool ready = true) {
        world.Begin();
        // Has to happen between Begin and Build, because Build runs the start-up that needs the
        // overlay.
        if (!ready) world.uiManager->overlay = nullptr;
        world.Build();
        input = world.mainObject->GetComponent<InputManager>();
        config = world.mainObject->GetComponent<LocalConfig>();
    }

    // The keys stay down until another SetKey releases them, so they act on every later frame of
    // the test.
    static void Hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) Input::SetKey(key, true);
    }

    GameWorld world;
    InputManager* input = nullptr;
    LocalConfig* config = nullptr;
};

// One set of keys held together and the movement expected from them, with x to the right and y
// forward.
struct InputManagerTest_KeysCase {
    const char* name;
    std::vector<KeyCode> keys;
    glm::vec2 movement;
};

// D and A add 1 and -1 to x, W and S add 1 and -1 to y. Opposite keys cancel, so A+D+W gives (0,
// 1). W+D stays (1, 1), with a length of about 1.41, where normalising would give about (0.71,
// 0.71).
TEST_F(InputManagerTest, HeldKeysSumIntoTheMovementWithoutNormalising) {
    Boot();
    const InputManagerTest_KeysCase cases[] = {
        {"none", {}, {0, 0}},
        {"W", {KeyCode::W}, {0, 1}},
        {"S", {KeyCode::S}, {0, -1}},
        {"A", {KeyCode::A}, {-1, 0}},
        {"D", {KeyCode::D}, {1, 0}},
        {"W+S cancel", {KeyCode::W, KeyCode::S}, {0, 0}},
        {"W+D diagonal", {KeyCode::W, KeyCode::D}, {1, 1}},
        {"S+A diagonal", {KeyCode::S, KeyCode::A}, {-1, -1}},
        {"A+D+W", {KeyCode::A, KeyCode::D, KeyCode::W}, {0, 1}},
        {"all four", {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D}, {0, 0}},
        {"arrows are no movement", {KeyCode::UpArrow, KeyCode::LeftArrow}, {0, 0}},
    };
    for (const InputManagerTest_KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (KeyCode key : c.keys) Input::SetKey(key, true);
        world.Frame();
        EXPECT_EQ(input->Movement(), c.movement);
        // Held, not pressed: the next frame still moves.
        world.Frame();
        EXPECT_EQ(input->Movement(), c.movement);
        // Released before the next row, since keys left down would add to its sum.
        for (KeyCode key : c.keys) Input::SetKey(key, false);
        world.Frame();
        EXPECT_EQ(input->Movement(), glm::vec2(0.0f));
    }
}

// Button 0 is the main action, 1 the secondary and 3 the tertiary. Buttons 2 and 4 must trigger
// none of them.
TEST_F(InputManagerTest, MouseButtonsZeroOneAndThreeAreTheHeldActions) {
    Boot();
    struct Expect {
        int button;
        bool main, secondary, tertiary;
    };
    const Expect cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, false},
                            {3, false, false, true}, {4, false, false, false}};
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.button);
        Input::SetMouseButton(c.button, true);
        // Three frames tell a held action from a pressed one: a value that reports just the moment
        // of pressing would pass the first frame and fail the second.
        for (int frame = 0; frame < 3; ++frame) {
            world.Frame();
            EXPECT_EQ(input->MainAction(), c.main);
            EXPECT_EQ(input->SecondaryAction(), c.secondary);
            EXPECT_EQ(input->TertiaryAction(), c.tertiary);
        }
        Input::SetMouseButton(c.button, false);
        world.Frame();
        EXPECT_FALSE(input->MainAction() || input->SecondaryAction() || input->TertiaryAction());
    }
}

// Where a press begins decides whom it belongs to until the button is released. The test presses
// on a UI button, drags off it, releases, and presses again away from it.
TEST_F(InputManagerTest, APressTheUiTookIsNoAction) {
    Boot();
    // A fixed screen size keeps the pointer positions below independent of the real window.
    engine::Screen::SetVirtual(800, 600, engine::Screen::DefaultDpi);
    engine::GameObject* canvas = engine::GameObject::CreateUI("HUD");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* button = engine::GameObject::CreateUI("PauseButton");
    button->transform()->SetParent(canvas->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    // With anchors and pivot at zero the button starts at the screen's origin and covers 0 to 100
    // on both axes. So (50, 50) hits it and (400, 300) does not.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = {100, 100};
    // The image gives the pointer something to hit; the button object has no other graphic.
    button->AddComponent<engine::Image>();

    // Pressed on the button and held while the pointer leaves it: never the world's.
    Input::SetMousePosition({50, 50});
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(1, true);
    world.Frame();
    EXPECT_FALSE(input->MainAction());
    EXPECT_FALSE(input->SecondaryAction());
    Input::SetMousePosition({400, 300});
    world.Frame(2);
    EXPECT_FALSE(input->MainAction());
    EXPECT_FALSE(input->SecondaryAction());
    // Released while the pointer is still at (400, 300), so the next press is a new one that
    // begins outside the button.
    Input::SetMouseButton(0, false);
    Input::SetMouseButton(1, false);
    world.Frame();

    // Pressed beside it: the world's.
    Input::SetMouseButton(0, true);
    world.Frame();
    EXPECT_TRUE(input->MainAction());
    Input::SetMouseButton(0, false);
    world.Frame();
    EXPECT_FALSE(input->MainAction());
}

// The expected direction has its own field because it can differ from the one set, while the
// movement is reported as written.
struct InputManagerTest_TouchCase {
    const char* name;
    glm::vec2 movement, direction;
    glm::vec2 expectedDirection;
};

// A direction that counts as zero is replaced by the movement. A length of 1e-6 is below the
// threshold and gives (1, 0); 1e-4 is above it and comes back as it is, without being scaled to
// length 1.
TEST_F(InputManagerTest, TouchModeReportsTheSettersAndFacesTheMovementWhileTheDirectionIsReleased) {
    Boot();
    config->Set<bool>("touch_control", true);
    const InputManagerTest_TouchCase cases[] = {
        {"both released", {0, 0}, {0, 0}, {0, 0}},
        {"direction released", {0.5f, -0.25f}, {0, 0}, {0.5f, -0.25f}},
        {"direction held", {0.5f, -0.25f}, {0, 1}, {0, 1}},
        {"direction below the zero threshold", {1, 0}, {1e-6f, 0}, {1, 0}},
        {"short direction above it", {1, 0}, {1e-4f, 0}, {1e-4f, 0}},
        {"direction without movement", {0, 0}, {-1, 0}, {-1, 0}},
    };
    for (const InputManagerTest_TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        input->SetMovement(c.movement);
        input->SetDirection(c.direction);
        world.Frame();
        EXPECT_EQ(input->Movement(), c.movement);
        EXPECT_EQ(input->Direction(), c.expectedDirection);
    }

    // The actions are the setters', the keys and buttons count for nothing.
    input->SetMainAction(true);
    input->SetTertiaryAction(true);
    // In the other mode W would give (0, 1) and button 1 the secondary action. Here the movement
    // stays at the (0, 0) set by the last row, and the secondary action stays off.
    Hold({KeyCode::W});
    Input::SetMouseButton(1, true);
    world.Frame();
    EXPECT_TRUE(input->MainAction());
    EXPECT_FALSE(input->SecondaryAction());
    EXPECT_TRUE(input->TertiaryAction());
    EXPECT_EQ(input->Movement(), glm::vec2(0.0f));
}

TEST_F(InputManagerTest, SwitchingTouchControlTakesEffectNextFrameAndKeepsTheWrittenValues) {
    Boot();
    // Written while keyboard and mouse are in charge: the values are stored but not reported until
    // touch control is on.
    input->SetMovement({0.25f, 0.75f});
    input->SetMainAction(true);
    Hold({KeyCode::D});
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(1, 0));
    EXPECT_FALSE(input->MainAction());

    config->Set<bool>("touch_control", true);
    EXPECT_EQ(input->Movement(), glm::vec2(1, 0));  // this frame's values stand
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(0.25f, 0.75f));
    // No direction was ever set, so it follows the movement.
    EXPECT_EQ(input->Direction(), glm::vec2(0.25f, 0.75f));
    EXPECT_TRUE(input->MainAction());

    // D is still down and gives (1, 0) again. The written main action is hidden by the mode, not
    // cleared, and the next switch brings the written movement back.
    config->Set<bool>("touch_control", false);
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(1, 0));
    EXPECT_FALSE(input->MainAction());

    config->Set<bool>("touch_control", true);
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(0.25f, 0.75f));
}

TEST_F(InputManagerTest, BeforeTheRootObjectIsReadyItIsInKeyboardAndMouseMode) {
    VoltrikTest::LogRecorder log;
    Boot(false);
    ASSERT_FALSE(MainManager::IsReady());
    // These are touch values, which must not show through: the held A alone gives (-1, 0).
    input->SetMovement({0.5f, 0.5f});
    input->SetMainAction(true);
    Hold({KeyCode::A});
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(-1, 0));
    EXPECT_FALSE(input->MainAction());
    // Without a world cursor there is no direction source.
    EXPECT_EQ(input->Direction(), glm::vec2(0.0f));
}

TEST_F(InputManagerTest, WaitsForTheReadySignalAndLeavesItWhenDisabled) {
    world.Begin();
    // Builds the root object without reaching the ready signal, so the waiting handlers can be
    // counted; the first frame further down brings the signal.
    world.Build(false);
    input = world.mainObject->GetComponent<InputManager>();
    config = world.mainObject->GetComponent<LocalConfig>();
    ASSERT_FALSE(MainManager::IsReady());
    // Other components may be waiting too, so the later counts are compared with this one and not
    // with a fixed number.
    const std::size_t waiting = MainManager::OnReady.Count();
    ASSERT_GE(waiting, 1u);
    // Disabled before the signal: it no longer waits; enabled again: it waits once more.
    input->SetEnabled(false);
    EXPECT_EQ(MainManager::OnReady.Count(), waiting - 1);
    // Disabling a second time must not take another handler off the signal.
    input->SetEnabled(false);
    EXPECT_EQ(MainManager::OnReady.Count(), waiting - 1);
    input->SetEnabled(true);
    EXPECT_EQ(MainManager::OnReady.Count(), waiting);

    world.Frame();
    ASSERT_TRUE(MainManager::IsReady());
    EXPECT_EQ(MainManager::OnReady.Count(), 0u) << "the handler unsubscribes itself";
    config->Set<bool>("touch_control", true);
    // Written after the signal. It is reported only if the manager has fetched the configuration
    // and so sees touch control switched on.
    input->SetMovement({0, -1});
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(0, -1)) << "the configuration was fetched on the signal";

    // Enabled after the signal: it proceeds at once and never subscribes.
    input->SetEnabled(false);
    input->SetEnabled(true);
    EXPECT_EQ(MainManager::OnReady.Count(), 0u);
    world.Frame();
    EXPECT_EQ(input->Movement(), glm::vec2(0, -1));
}

}  // namespace
