// The debug console in the whole game, opened from the command line's configuration and driven
// by the mouse and keys through the real event system: its switches act on the running game, it
// leaves the game's own buttons clickable, and errors logged while playing are noticed on game
// time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Screens/DebugScreen/DebugScreen.h"
#include "Voltrik/Screens/DebugScreen/LocalConfigSwitch.h"

namespace {

using engine::Input;
using engine::KeyCode;
using Voltrik::Managers::LocalConfig;
using Voltrik::Managers::MainManager;
using Voltrik::Screens::DebugScreen;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

// A level being played with the console shown (its window closed, as authored).
class DebugConsoleScenario : public ::testing::Test {
protected:
    explicit DebugConsoleScenario(bool touchControl = true) : run(Options()) {
        MainManager::SetConfigOverrides({{"console", true}, {"touch_control", touchControl}});
        EXPECT_GT(run.RunUntil([this] { return run.Game()->IsReady(); }, 1200), 0) << "the level never became ready";
        EXPECT_GT(run.RunUntilOverlayHidden(), 0);
        console = run.Screen<DebugScreen>();
        game = run.Screen<Voltrik::Screens::GameScreen>();
        config = MainManager::GetManager<LocalConfig>();
    }
    static GameRunOptions Options() {
        GameRunOptions o;
        o.play = true;
        return o;
    }

    // Presses and releases the left button over the middle of `target`, a frame each.
    void Click(const engine::Component* target) {
        const auto* rt = dynamic_cast<const engine::RectTransform*>(target->transform());
        ASSERT_NE(rt, nullptr);
        const glm::vec4 r = rt->ScreenRect();
        Input::SetMousePosition({r.x + r.z / 2, r.y + r.w / 2});
        Input::SetMouseButton(0, true);
        run.Frame();
        Input::SetMouseButton(0, false);
        run.Frame();
    }
    void Key(KeyCode key) {
        Input::SetKey(key, true);
        run.Frame();
        Input::SetKey(key, false);
        run.Frame();
    }
    Voltrik::UI::LocalConfigSwitch* SwitchFor(const std::string& key) const {
        for (auto* s : console->gameObject()->GetComponentsInChildren<Voltrik::UI::LocalConfigSwitch>(true))
            if (s->parameter == key) return s;
        return nullptr;
    }
    bool Shown(const engine::Component* c) const { return c->gameObject()->activeInHierarchy(); }
    void Seconds(double seconds) { run.Frame(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string NoticeText() const { return console->notification->text->text(); }
    bool NoticeShown() const { return console->notification->panel->activeSelf(); }

    GameRun run;
    DebugScreen* console = nullptr;
    Voltrik::Screens::GameScreen* game = nullptr;
    LocalConfig* config = nullptr;
};

TEST_F(DebugConsoleScenario, SwitchingTouchControlOffInTheConsoleHidesTheSticksAtOnce) {
    ASSERT_TRUE(console->gameObject()->activeSelf()) << "--config console=true shows the console";
    ASSERT_NE(game->touchControl.Get(), nullptr) << "the HUD has its touch sticks";
    ASSERT_TRUE(game->touchControl->activeSelf());

    Click(console->switchButton.Get());
    ASSERT_TRUE(console->window->activeSelf()) << "the dock opens the log window";
    Voltrik::UI::LocalConfigSwitch* touch = SwitchFor("touch_control");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->block->border.Color(), touch->enabledColor);

    Click(touch->button.Get());
    EXPECT_FALSE(config->Get<bool>("touch_control"));
    EXPECT_FALSE(game->touchControl->activeSelf()) << "the sticks go in the frame of the click";
    EXPECT_EQ(touch->block->border.Color(), touch->disabledColor);
    Click(touch->button.Get());
    EXPECT_TRUE(game->touchControl->activeSelf());
}

TEST_F(DebugConsoleScenario, TheConsoleLeavesTheGamesButtonsClickableAndItsKeyFlipsIt) {
    Click(console->switchButton.Get());
    ASSERT_TRUE(console->window->activeSelf());
    // The pause button lies beside the open window, under the console's full-screen canvas.
    Click(game->pauseButton.Get());
    EXPECT_TRUE(MainManager::GamePaused());
    EXPECT_EQ(run.History(), (std::vector<std::string>{"root", "game", "pause"}));
    Key(KeyCode::Escape);
    EXPECT_FALSE(MainManager::GamePaused());

    Key(KeyCode::F1);
    EXPECT_FALSE(config->Get<bool>("console"));
    EXPECT_FALSE(console->gameObject()->activeSelf());
    Key(KeyCode::BackQuote);
    EXPECT_TRUE(console->gameObject()->activeSelf());
    EXPECT_TRUE(console->window->activeSelf()) << "the window stays as it was left";

    // The console's own "console" switch closes it.
    Click(SwitchFor("console")->button.Get());
    EXPECT_FALSE(console->gameObject()->activeSelf());
}

TEST_F(DebugConsoleScenario, AnErrorWhilePlayingIsNoticedForItsDurationOfGameTimeAndASecondReplacesIt) {
    ASSERT_FALSE(NoticeShown());
    engine::Log::SetStderrEnabled(false);
    engine::Log::Error("[Scenario] first");
    EXPECT_TRUE(NoticeShown());
    EXPECT_NE(NoticeText().find("[Scenario] first"), std::string::npos);
    EXPECT_EQ(console->statusText->text(), DebugScreen::StatusError);
    Seconds(3.0);
    engine::Log::Error("[Scenario] second");
    engine::Log::SetStderrEnabled(true);
    EXPECT_NE(NoticeText().find("[Scenario] second"), std::string::npos);
    Seconds(3.0);
    EXPECT_TRUE(NoticeShown()) << "the second error gets its full duration";

    // Paused through the game's own key, game time stands still.
    Key(KeyCode::Escape);
    ASSERT_TRUE(MainManager::GamePaused());
    Seconds(5.0);
    EXPECT_TRUE(NoticeShown());
    Key(KeyCode::Escape);
    ASSERT_FALSE(MainManager::GamePaused());
    // Two seconds of the five were left, less the frames the key presses took while running.
    Seconds(1.6);
    EXPECT_TRUE(NoticeShown());
    Seconds(0.5);
    EXPECT_FALSE(NoticeShown());
    EXPECT_NE(NoticeText().find("[Scenario] second"), std::string::npos);
}

}  // namespace
