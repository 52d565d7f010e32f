// What each platform shows on the game's screens, clicked through (tapped on phones) as a person
// would: the exit button on desktops, the full-screen buttons in a browser, the display options on
// desktops (the resolution only in full screen), the touch sticks on phones; and the exit button
// quitting.
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/UI/DisplayModeSelect/DisplayModeSelect.h"
#include "Voltrik/UI/Select/DropdownItem.h"

using ::testing::ElementsAre;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

struct PlatformScreens_Case {
    const char* name;
    engine::RuntimePlatform platform;
    std::optional<GameRunOptions::Display> screen;
    bool exitButton;        // on the menu
    bool fullscreenButtons; // on the menu and the pause screen
    bool displayOptions;    // the display mode; the resolution too in full screen
    bool touchSticks;       // in the HUD, "touch_control" being switched on at start-up
};

void PrintTo(const PlatformScreens_Case& c, std::ostream* out) { *out << c.name; }

constexpr GameRunOptions::Display PlatformScreens_Phone{1080, 2400, 420.0f};
constexpr GameRunOptions::Display PlatformScreens_PhoneSideways{2400, 1080, 420.0f};
constexpr GameRunOptions::Display PlatformScreens_FullHd{1920, 1080, 96.0f};

const PlatformScreens_Case PlatformScreens_Cases[] = {
    {"Windows", engine::RuntimePlatform::Windows, std::nullopt, true, false, true, false},
    {"WindowsFullHd", engine::RuntimePlatform::Windows, PlatformScreens_FullHd, true, false, true, false},
    {"Linux", engine::RuntimePlatform::Linux, std::nullopt, true, false, true, false},
    {"MacOS", engine::RuntimePlatform::MacOS, std::nullopt, true, false, true, false},
    {"WebGL", engine::RuntimePlatform::WebGL, std::nullopt, false, true, false, false},
    {"Android", engine::RuntimePlatform::Android, std::nullopt, false, false, false, true},
    {"AndroidPhoneScreen", engine::RuntimePlatform::Android, PlatformScreens_Phone, false, false, false, true},
    {"AndroidPhoneSideways", engine::RuntimePlatform::Android, PlatformScreens_PhoneSideways, false, false, false, true},
    {"IPhonePhoneScreen", engine::RuntimePlatform::IPhone, PlatformScreens_Phone, false, false, false, true},
};

// A person on a phone taps; elsewhere they click.
bool PlatformScreens_Press(GameRun& run, const engine::Ref<engine::Button>& button, const std::string& name) {
    return engine::Application::IsMobilePlatform() ? run.Tap(button, name) : run.Click(button, name);
}

bool PlatformScreens_Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
bool PlatformScreens_Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
}

// The Button a full-screen button object clicks with.
engine::Ref<engine::Button> PlatformScreens_ButtonOf(engine::GameObject* object) {
    return engine::Ref<engine::Button>(object ? object->GetComponentInChildren<engine::Button>() : nullptr);
}

// Chooses the display mode `text` ("Fullscreen", "Windowed") with two clicks: the select's
// button opens its list, then the row.
void PlatformScreens_ChooseDisplayMode(GameRun& run, Voltrik::UI::Select& select, const std::string& text) {
    ASSERT_TRUE(run.Click(select.button, "the display-mode select"));
    ASSERT_TRUE(select.IsOpened());
    run.Frame();  // the rows are laid out in the frame after they were made
    Voltrik::UI::DropdownItem* row = nullptr;
    for (Voltrik::UI::DropdownItem* r : select.Rows())
        if (r->Data().text == text) row = r;
    ASSERT_NE(row, nullptr) << "no row " << text;
    ASSERT_TRUE(run.Click(row->button, "the display-mode row " + text));
    // The display changes at the start of the next frame, which the UI manager notices then.
    run.Frame(2);
}

class PlatformScreensScenario : public ::testing::TestWithParam<PlatformScreens_Case> {};

TEST_P(PlatformScreensScenario, ShowsWhatThePlatformHas) {
    const PlatformScreens_Case& c = GetParam();
    GameRunOptions options;
    options.platform = c.platform;
    options.screen = c.screen;
    GameRun run(options);
    ASSERT_TRUE(run.WaitFor("Level-0 to load", [&run] { return run.FindScene("load Level-0") != nullptr; }, 120));
    ASSERT_TRUE(run.WaitForOverlayHidden());
    EXPECT_EQ(engine::Application::platform, c.platform);

    // The menu.
    auto* root = run.Screen<Voltrik::Screens::RootScreen>();
    EXPECT_EQ(PlatformScreens_Shown(root->exitButton), c.exitButton);
    EXPECT_EQ(PlatformScreens_Shown(root->fullscreenButton.Get()), c.fullscreenButtons);
    if (c.fullscreenButtons) {
        EXPECT_EQ(GameRun::WhyNotClickable(PlatformScreens_ButtonOf(root->fullscreenButton.Get())), "") << "the menu's";
    }
    EXPECT_TRUE(PlatformScreens_Shown(root->playButton));
    EXPECT_TRUE(PlatformScreens_Shown(root->optionsButton));

    // The options, from the menu.
    ASSERT_TRUE(PlatformScreens_Press(run, root->optionsButton, "the menu's Options"));
    ASSERT_THAT(run.History(), ElementsAre("root", "options"));
    auto* options_ = run.Screen<Voltrik::Screens::OptionsScreen>();
    EXPECT_EQ(PlatformScreens_Shown(options_->displayModeOption.Get()), c.displayOptions);
    EXPECT_FALSE(PlatformScreens_Shown(options_->resolutionOption.Get())) << "windowed, no resolution";
    if (c.displayOptions) {
        auto* select = options_->displayModeOption ? options_->displayModeOption->GetComponentInChildren<Voltrik::UI::DisplayModeSelect>() : nullptr;
        ASSERT_NE(select, nullptr) << "the display-mode option holds no DisplayModeSelect";
        ASSERT_NO_FATAL_FAILURE(PlatformScreens_ChooseDisplayMode(run, *select, "Fullscreen"));
        EXPECT_TRUE(engine::Screen::fullScreen);
        EXPECT_TRUE(PlatformScreens_Shown(options_->resolutionOption.Get())) << "in full screen, the resolution";
        ASSERT_NO_FATAL_FAILURE(PlatformScreens_ChooseDisplayMode(run, *select, "Windowed"));
        EXPECT_FALSE(engine::Screen::fullScreen);
        EXPECT_FALSE(PlatformScreens_Shown(options_->resolutionOption.Get())) << "windowed again";
        EXPECT_TRUE(PlatformScreens_Shown(options_->displayModeOption.Get()));
    }
    ASSERT_TRUE(PlatformScreens_Press(run, options_->backButton, "the options' Back"));
    ASSERT_THAT(run.History(), ElementsAre("root"));

    // The HUD.
    ASSERT_TRUE(PlatformScreens_Press(run, root->playButton, "the menu's Play"));
    ASSERT_TRUE(run.WaitForOverlayHidden(600));
    ASSERT_THAT(run.History(), ElementsAre("root", "game"));
    auto* config = MainManager::GetManager<Voltrik::Managers::LocalConfig>();
    EXPECT_EQ(config->Get<bool>("touch_control"), c.touchSticks);
    auto* hud = run.Screen<Voltrik::Screens::GameScreen>();
    EXPECT_EQ(PlatformScreens_Shown(hud->touchControl.Get()), c.touchSticks);

    // The pause screen, through the HUD's pause button.
    ASSERT_TRUE(PlatformScreens_Press(run, hud->pauseButton, "the HUD's pause button"));
    ASSERT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    auto* pause = run.Screen<Voltrik::Screens::PauseScreen>();
    EXPECT_EQ(PlatformScreens_Shown(pause->fullscreenButton.Get()), c.fullscreenButtons);
    if (c.fullscreenButtons) {
        EXPECT_EQ(GameRun::WhyNotClickable(PlatformScreens_ButtonOf(pause->fullscreenButton.Get())), "") << "the pause screen's";
    }
    for (const engine::Ref<engine::Button>* b : {&pause->resumeButton, &pause->optionsButton, &pause->exitButton})
        EXPECT_EQ(GameRun::WhyNotClickable(*b), "");

    // The options from the pause screen follow the same rule.
    ASSERT_TRUE(PlatformScreens_Press(run, pause->optionsButton, "the pause screen's Options"));
    ASSERT_THAT(run.History(), ElementsAre("root", "game", "pause", "options"));
    EXPECT_EQ(PlatformScreens_Shown(options_->displayModeOption.Get()), c.displayOptions);
    ASSERT_TRUE(PlatformScreens_Press(run, options_->backButton, "the options' Back"));
    ASSERT_TRUE(PlatformScreens_Press(run, pause->resumeButton, "the pause screen's Resume"));
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_EQ(PlatformScreens_Shown(hud->touchControl.Get()), c.touchSticks) << "after the pause";
    for (const auto& e : run.log.entries)
        EXPECT_TRUE(e.type != engine::LogType::Exception && e.type != engine::LogType::Error) << e.text;
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlatformScreensScenario, ::testing::ValuesIn(PlatformScreens_Cases),
                         [](const ::testing::TestParamInfo<PlatformScreens_Case>& info) { return info.param.name; });

// On a desktop the menu's exit button quits: the main loop ends with the frame of the click.
TEST(PlatformScreensQuitScenario, TheDesktopExitButtonQuits) {
    for (const engine::RuntimePlatform platform : {engine::RuntimePlatform::Linux, engine::RuntimePlatform::Windows}) {
        SCOPED_TRACE(engine::RuntimePlatformName(platform));
        GameRunOptions options;
        options.platform = platform;
        GameRun run(options);
        ASSERT_TRUE(run.WaitFor("Level-0 to load", [&run] { return run.FindScene("load Level-0") != nullptr; }, 120));
        ASSERT_TRUE(run.WaitForOverlayHidden());
        const std::int64_t release = run.QueueClick(run.Screen<Voltrik::Screens::RootScreen>()->exitButton, "the menu's Exit");
        ASSERT_GT(release, 0);
        const std::int64_t ran = run.RunLoop(120);
        EXPECT_LT(ran, 120) << "the loop ran to its cap: the click did not quit";
        EXPECT_EQ(engine::Time::frameCount, release) << "the loop ends with the frame of the click";
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        EXPECT_EQ(run.log.Count("[MainManager] Quit"), 1);
        EXPECT_TRUE(MainManager::AppQuitting());
    }
}

}  // namespace
