// The scenario harness's clicks and taps: each reaches a button through the input script and
// the event system at the button's place on screen, and a button that can't be clicked is
// reported with why.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scenarios/GameRun.h"

using VoltrikTest::GameRun;

namespace {

// A 120 x 40 button at `position` (layout units from the centre) on the shown menu.
engine::Button* GameRunClick_Button(GameRun& run, const std::string& name, glm::vec2 position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(run.Screen<Voltrik::Screens::RootScreen>()->transform(), false);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->anchoredPosition = position;
    rect->sizeDelta = {120.0f, 40.0f};
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

TEST(GameRunClick, AClickOrATapReachesTheButtonWhereItIsOnScreen) {
    GameRun run;
    ASSERT_TRUE(run.WaitForOverlayHidden());
    engine::Button* left = GameRunClick_Button(run, "Left", {-300.0f, -100.0f});
    engine::Button* right = GameRunClick_Button(run, "Right", {300.0f, 150.0f});
    int leftClicks = 0, rightClicks = 0;
    left->onClick.Subscribe([&] { ++leftClicks; });
    right->onClick.Subscribe([&] { ++rightClicks; });
    run.Frame();

    const std::int64_t release = run.QueueClick(engine::Ref<engine::Button>(right), "Right");
    EXPECT_EQ(release, engine::Time::frameCount + 3) << "move, down and up, a frame each";
    run.Frame(2);
    EXPECT_EQ(rightClicks, 0) << "not before the release";
    run.Frame();
    EXPECT_EQ(rightClicks, 1);
    // 1280 x 720 at scale 1: the centre is 300 right of and 150 above the screen's centre.
    EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(940.0f, 510.0f));
    EXPECT_TRUE(run.Click(engine::Ref<engine::Button>(left), "Left"));
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 1);

    // A tap: the finger down, then up over the button.
    const std::int64_t lift = run.QueueTap(engine::Ref<engine::Button>(right), "Right");
    EXPECT_EQ(lift, engine::Time::frameCount + 2);
    run.Frame();
    EXPECT_EQ(rightClicks, 1) << "not before the lift";
    run.Frame();
    EXPECT_EQ(rightClicks, 2);
    EXPECT_TRUE(run.Tap(engine::Ref<engine::Button>(left), "Left"));
    EXPECT_EQ(leftClicks, 2);
    EXPECT_EQ(rightClicks, 2);
}

TEST(GameRunClick, AButtonThatCantBeClickedSaysWhy) {
    GameRun run;
    ASSERT_TRUE(run.WaitForOverlayHidden());
    engine::Button* under = GameRunClick_Button(run, "Under", {0.0f, 0.0f});
    GameRunClick_Button(run, "Cover", {10.0f, 0.0f});
    engine::Button* hidden = GameRunClick_Button(run, "Hidden", {-300.0f, 0.0f});
    engine::Button* off = GameRunClick_Button(run, "Off", {900.0f, 0.0f});
    engine::Button* disabled = GameRunClick_Button(run, "Disabled", {300.0f, 0.0f});
    hidden->gameObject()->SetActive(false);
    disabled->SetInteractable(false);
    run.Frame();

    EXPECT_EQ(GameRun::WhyNotClickable(engine::Ref<engine::Button>(under)), "its centre (640.0 360.0) is covered by \"Cover\"");
    EXPECT_EQ(GameRun::WhyNotClickable(engine::Ref<engine::Button>(hidden)), "it is not shown");
    EXPECT_EQ(GameRun::WhyNotClickable(engine::Ref<engine::Button>(disabled)), "it is not interactable");
    EXPECT_EQ(GameRun::WhyNotClickable(engine::Ref<engine::Button>(off)), "its centre (1540.0 360.0) is off the screen");
    EXPECT_EQ(GameRun::WhyNotClickable(engine::Ref<engine::Button>()), "it is not set");
}

}  // namespace
