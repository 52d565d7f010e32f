// The navigation screens' behaviour that needs no drawing: platform rules for their optional
// objects, the in-game screen's pause, resume and touch controls, button wiring, the overlay's
// caption.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "game/GameWorld.h"
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"
#include "Voltrik/Screens/PauseScreen/PauseScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"

using namespace Voltrik;
using Managers::MainManager;
using VoltrikTest::GameWorld;
using VoltrikTest::LogRecorder;

namespace {

// A world with the five screens, each optional object a child of its screen.
class GameScreensWorld {
public:
    // `contentRoot`: where the start-up reads its configuration (empty: the game's data).
    explicit GameScreensWorld(engine::RuntimePlatform platform = engine::RuntimePlatform::Linux,
                              const std::string& contentRoot = {}) {
        // The root is set before world.Begin(), because the start-up reads its configuration from
        // there; set any later, a test's own configuration would be passed over.
        if (!contentRoot.empty()) engine::Content::SetRoot(contentRoot);
        world.Begin();
        // The platform is in place before a screen is added, built or opened, so whichever of
        // those moments a screen decides in, it sees the platform under test.
        engine::Application::platform = platform;
        root = world.AddScreen<Screens::RootScreen>("RootScreen");
        game = world.AddScreen<Screens::GameScreen>("GameScreen");
        pause = world.AddScreen<Screens::PauseScreen>("PauseScreen");
        death = world.AddScreen<Screens::DeathScreen>("DeathScreen");
        options = world.AddScreen<Screens::OptionsScreen>("OptionsScreen");
        // The optional objects are handed over between AddScreen and Build, so the screens already
        // have them when the world is built. The death screen gets none.
        root->playButton = AddButton(root, "Play");
        root->exitButton = AddButton(root, "Exit");
        root->fullscreenButton = AddChild(root, "FullScreen");
        game->touchControl = AddChild(game, "Touch");
        game->pauseButton = AddButton(game, "Pause");
        pause->resumeButton = AddButton(pause, "Resume");
        pause->fullscreenButton = AddChild(pause, "FullScreen");
        options->backButton = AddButton(options, "Back");
        options->displayModeOption = AddChild(options, "DisplayMode");
        options->resolutionOption = AddChild(options, "Resolution");
        world.Build();
        // The content root is global. It goes back to the game's data on every construction, so a
        // test that brought its own configuration does not leave that root behind for the next
        // one.
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        ui = world.uiManager;
        config = world.mainObject->GetComponent<Managers::LocalConfig>();
    }

    static engine::GameObject* AddChild(Screens::UIScreen* screen, const std::string& name) {
        return screen->gameObject()->AttachChild(engine::GameObject::CreateDetached(name, true));
    }
    static engine::Button* AddButton(Screens::UIScreen* screen, const std::string& name) {
        return AddChild(screen, name)->AddComponent<engine::Button>();
    }
    // Reads the object's own flag and not whether its screen is visible: an option switched on
    // under a hidden options screen still counts as shown. The tests of hidden screens depend on
    // this.
    static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }
    static bool Shown(const engine::Button* button) { return button->gameObject()->activeSelf(); }

    GameWorld world;
    Managers::UIManager* ui = nullptr;
    Managers::LocalConfig* config = nullptr;
    Screens::RootScreen* root = nullptr;
    Screens::GameScreen* game = nullptr;
    Screens::PauseScreen* pause = nullptr;
    Screens::DeathScreen* death = nullptr;
    Screens::OptionsScreen* options = nullptr;
};

// The first two fields are the input, the other four the expected visibility. `fullscreenButton`
// holds for the root screen and the pause screen alike.
struct GameScreensPlatformCase {
    engine::RuntimePlatform platform;
    bool fullScreen;
    bool exitButton;
    bool fullscreenButton;
    bool displayMode;
    bool resolution;
};

class GameScreensPlatform : public ::testing::TestWithParam<GameScreensPlatformCase> {};

TEST_P(GameScreensPlatform, OptionalObjectsFollowThePlatform) {
    const GameScreensPlatformCase c = GetParam();
    GameScreensWorld w(c.platform);
    engine::Screen::fullScreen = c.fullScreen;
    // The flag is set and a frame run before a screen opens, so the screens decide from settled
    // values and not from a change arriving while they are shown.
    w.world.Frame();
    w.root->Open();
    EXPECT_EQ(GameScreensWorld::Shown(w.root->exitButton.Get()), c.exitButton);
    EXPECT_EQ(GameScreensWorld::Shown(w.root->fullscreenButton.Get()), c.fullscreenButton);
    w.pause->Open();
    EXPECT_EQ(GameScreensWorld::Shown(w.pause->fullscreenButton.Get()), c.fullscreenButton);
    w.options->Open();
    EXPECT_EQ(GameScreensWorld::Shown(w.options->displayModeOption.Get()), c.displayMode);
    EXPECT_EQ(GameScreensWorld::Shown(w.options->resolutionOption.Get()), c.resolution);
}

using P = engine::RuntimePlatform;
// How the rows read: on desktops the resolution option follows the full screen flag, so the two
// Windows rows differ in that column alone. Android is listed with the flag on to show that a
// phone still gets neither display option, and WebGL is the one platform with a full screen
// button.
INSTANTIATE_TEST_SUITE_P(Platforms, GameScreensPlatform,
                         ::testing::Values(GameScreensPlatformCase{P::Windows, false, true, false, true, false},
                                           GameScreensPlatformCase{P::Windows, true, true, false, true, true},
                                           GameScreensPlatformCase{P::Linux, true, true, false, true, true},
                                           GameScreensPlatformCase{P::MacOS, false, true, false, true, false},
                                           GameScreensPlatformCase{P::Android, true, false, false, false, false},
                                           GameScreensPlatformCase{P::IPhone, false, false, false, false, false},
                                           GameScreensPlatformCase{P::WebGL, true, false, true, false, false}));

// Starts windowed, so the resolution option is hidden at first, then flips the flag both ways with
// the screen open. Two frames pass after each flip; the test does not pin down in which of them
// the option follows.
TEST(GameScreens, OptionsFollowTheFullScreenFlagWhileShownOnly) {
    GameScreensWorld w(engine::RuntimePlatform::Windows);
    w.root->Open();
    w.options->Open();
    EXPECT_FALSE(GameScreensWorld::Shown(w.options->resolutionOption.Get()));
    engine::Screen::fullScreen = true;
    w.world.Frame(2);
    EXPECT_TRUE(GameScreensWorld::Shown(w.options->resolutionOption.Get()));
    engine::Screen::fullScreen = false;
    w.world.Frame(2);
    EXPECT_FALSE(GameScreensWorld::Shown(w.options->resolutionOption.Get()));
    // The back button steps back; a hidden options screen no longer listens.
    w.options->backButton->Press();
    // The history held the root and the options screen, so one step back leaves a single entry.
    EXPECT_EQ(w.ui->path.size(), 1u);
    EXPECT_FALSE(w.options->gameObject()->activeSelf());
    // The option is switched on by hand while its screen is hidden. The later change to windowed
    // would hide it if the screen still listened, so finding it on proves that it does not.
    w.options->resolutionOption->SetActive(true);
    engine::Screen::fullScreen = true;
    w.world.Frame(2);
    engine::Screen::fullScreen = false;
    w.world.Frame(2);
    EXPECT_TRUE(GameScreensWorld::Shown(w.options->resolutionOption.Get()));
}

TEST(GameScreens, GameScreenBackPausesAndEveryWayBackResumes) {
    GameScreensWorld w;
    LogRecorder log;
    // A new world starts with the loading overlay shown, and the in-game screen ignores Back while
    // it is. Without this call the presses below would pause nothing.
    w.ui->SwitchOverlay(false);  // no level change under way
    w.root->Open();
    // Pausing first gives the opening something to undo. It is also the first of the three pauses
    // counted at the end.
    MainManager::SetPause(true);
    w.game->Open();
    EXPECT_FALSE(MainManager::GamePaused()) << "showing the in-game screen resumes";

    // Escape reaches the in-game screen's Back: pause, then the pause screen over it.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    // One frame with the key down and one with it up, so that the press is seen once and does not
    // linger into the steps that follow.
    w.world.Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    w.world.Frame();
    ASSERT_EQ(w.ui->path.size(), 3u);
    EXPECT_EQ(w.ui->path.back().screen(), w.pause);
    EXPECT_TRUE(MainManager::GamePaused());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(w.game->gameObject()->activeSelf());

    // The resume button steps back to the in-game screen, which resumes.
    w.pause->resumeButton->Press();
    ASSERT_EQ(w.ui->path.size(), 2u);
    EXPECT_FALSE(MainManager::GamePaused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // The pause button does what Escape does.
    w.game->pauseButton->Press();
    EXPECT_EQ(w.ui->path.back().screen(), w.pause);
    EXPECT_TRUE(MainManager::GamePaused());
    // A walk back to the root passes the in-game screen and resumes on the way.
    w.root->GoTo();
    EXPECT_EQ(w.ui->path.size(), 1u);
    EXPECT_FALSE(MainManager::GamePaused());
    // The pauses are the direct call, Escape and the pause button. The resumes are the opening,
    // the resume button and the walk to the root, which shows the in-game screen for a moment as
    // it passes.
    EXPECT_EQ(log.Count("[MainManager] Game Paused"), 3);
    EXPECT_EQ(log.Count("[MainManager] Game Resumed"), 3);
}

// Behind the loading overlay a level change runs that reopens the in-game screen at its end;
// pausing then would leave the pause screen buried beneath it in the history.
TEST(GameScreens, GameScreenBackDoesNothingWhileTheLoadingOverlayIsShown) {
    GameScreensWorld w;
    LogRecorder log;
    w.root->Open();
    w.game->Open();
    // The precondition of the whole test: if the overlay were already hidden, the checks below
    // would test something else.
    ASSERT_TRUE(w.ui->overlay->gameObject()->activeSelf());
    // Both ways of pausing are tried, the direct call and the button, since either could get past
    // the overlay by itself.
    w.game->Back();
    w.game->pauseButton->Press();
    EXPECT_EQ(w.ui->path.size(), 2u);
    EXPECT_FALSE(MainManager::GamePaused());
    EXPECT_TRUE(w.game->gameObject()->activeSelf());
    EXPECT_FALSE(w.pause->gameObject()->activeSelf());
    w.ui->SwitchOverlay(false);
    // The same call now pauses, which shows that the overlay alone held it back. The log count of
    // one confirms that the two earlier attempts did not pause even briefly.
    w.game->Back();
    EXPECT_EQ(w.ui->path.size(), 3u);
    EXPECT_TRUE(MainManager::GamePaused());
    EXPECT_EQ(log.Count("[MainManager] Game Paused"), 1);
}

TEST(GameScreens, TouchControlsFollowTheConfigurationWhileShown) {
    GameScreensWorld w;
    w.config->Set<bool>("touch_control", true);
    w.root->Open();
    w.game->Open();
    engine::GameObject* touch = w.game->touchControl.Get();
    EXPECT_TRUE(touch->activeSelf());
    w.config->Set<bool>("touch_control", false);
    EXPECT_FALSE(touch->activeSelf()) << "switching it off hides the sticks at once";
    // Other keys leave the sticks alone.
    touch->SetActive(true);
    w.config->Set<bool>("console", true);
    EXPECT_TRUE(touch->activeSelf());
    w.game->Refresh("show_touches");
    EXPECT_TRUE(touch->activeSelf());
    // Without a key the screen reads the configuration again whatever has changed, so the sticks
    // switched on by hand go off.
    w.game->Refresh();
    EXPECT_FALSE(touch->activeSelf());
    // A hidden in-game screen no longer listens.
    w.root->GoTo();
    // The value now asks for the sticks, so a screen still listening would switch them on.
    w.config->Set<bool>("touch_control", true);
    EXPECT_FALSE(touch->activeSelf());
}

TEST(GameScreens, ConfigurationWithoutTouchControlFailsTheInGameScreen) {
    GameScreensWorld w(engine::RuntimePlatform::Linux, std::string(VOLTRIK_TEST_FIXTURES) + "/Screens/NoTouchControl");
    // The missing key does not stop the start-up; it comes to light only when the in-game screen
    // opens. The recorder is made after this check, so what it holds comes from the openings.
    ASSERT_TRUE(MainManager::IsReady());
    LogRecorder log;
    w.root->Open();
    w.game->Open();
    EXPECT_TRUE(log.Contains("The given key 'touch_control' was not present in the dictionary."));
}

TEST(GameScreens, RootPlayButtonStartsTheLevelFlow) {
    GameScreensWorld w;
    LogRecorder log;
    w.root->Open();
    // A failure inside the button's action has to end up in the log. An exception leaving Press()
    // would fail the test before the check below.
    w.root->playButton->Press();
    // The world built in code has no overlay bar: the flow fails at once and says why.
    EXPECT_TRUE(log.Contains("overlay has no progressBar"));
}

TEST(GameScreens, AFailingButtonActionIsLoggedAndTheFrameGoesOn) {
    // Built by hand, because GameScreensWorld adds an options screen and the button's action could
    // then not fail.
    GameWorld world;
    world.Begin();
    auto* root = world.AddScreen<Screens::RootScreen>("RootScreen");
    root->optionsButton = GameScreensWorld::AddButton(root, "Options");
    world.Build();
    LogRecorder log;
    root->Open();
    // No options screen under the UI root.
    root->optionsButton->Press();
    EXPECT_TRUE(log.Contains("No screen with type \"Voltrik.Screens.OptionsScreen\""));
    // The failed opening left the history as it was, with the root as its one entry.
    EXPECT_EQ(world.uiManager->path.size(), 1u);
    // Hidden, the screen's buttons are unwired.
    root->Close();
    // The button's own object is switched on again, so that its own flag cannot be what keeps the
    // press below silent.
    root->optionsButton->gameObject()->SetActive(true);
    // The number of entries is compared and not their text: the message of the first press is
    // already in the log, so looking for it would prove nothing.
    const std::size_t before = log.entries.size();
    root->optionsButton->Press();
    EXPECT_EQ(log.entries.size(), before);
}

}  // namespace
