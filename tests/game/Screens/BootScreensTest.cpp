// The five game screens as the shipped boot scene lays them out: every authored field set, every
// control inside the safe area on a desktop window and on a phone, and the map and the world
// cursor shown only while the HUD is.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/SafeAreaInsets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/UI/Bar.h"
#include "Voltrik/UI/DisplayModeSelect/DisplayModeSelect.h"
#include "Voltrik/UI/FullScreenButton.h"
#include "Voltrik/UI/MapView/MapView.h"
#include "Voltrik/UI/ResolutionSelect/ResolutionSelect.h"
#include "Voltrik/UI/TouchAxis/TouchAxisDirection.h"
#include "Voltrik/UI/TouchAxis/TouchAxisMovement.h"

using namespace Voltrik;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

// A null object gives false instead of a crash, so an unset field shows up as a failed
// expectation. The true argument widens the search to inactive objects, which matters because a
// screen's parts may be hidden when the test looks at them.
template <class T>
bool BootScreensTest_Has(const engine::GameObject* object) {
    return object != nullptr && object->GetComponentInChildren<T>(true) != nullptr;
}

TEST(BootScreens, EveryAuthoredFieldOfTheFiveScreensIsSet) {
    GameRun run;
    // One frame runs before a screen is fetched, and a second one follows below before the
    // rectangles are measured, since positions are only meaningful once the layout has run.
    run.Frame();
    auto* root = run.Screen<Screens::RootScreen>();
    EXPECT_TRUE(root->playButton && root->optionsButton && root->exitButton);
    EXPECT_TRUE(BootScreensTest_Has<UI::FullScreenButton>(root->fullscreenButton.Get()));
    // The menu's column has laid its buttons out: one under the other, none on another.
    run.Frame();
    // ScreenRect packs x, y, width and height into a vec4, so z is the width and w the height. The
    // dynamic_cast is needed because transform() is typed as the base transform, and only a
    // RectTransform has a rectangle.
    const auto box = [](engine::Button* b) { return dynamic_cast<engine::RectTransform*>(b->transform())->ScreenRect(); };
    const glm::vec4 play = box(root->playButton.Get()), opts = box(root->optionsButton.Get()),
                    exit = box(root->exitButton.Get());
    // The y axis points up and y is the lower edge, so the higher button must start at or above
    // the other's top. With Options at y 300 and 40 high, Play has to start at 340 or more.
    // Touching edges pass, overlapping ones do not.
    EXPECT_GE(play.y, opts.y + opts.w) << "Play above Options";
    EXPECT_GE(opts.y, exit.y + exit.w) << "Options above Exit";
    // Equal left edges show that the buttons stand in one column; the order checks above would
    // also pass for buttons stepped sideways.
    EXPECT_FLOAT_EQ(play.x, exit.x);
    EXPECT_GT(play.z, play.w) << "a button wider than high";
    auto* game = run.Screen<Screens::GameScreen>();
    EXPECT_TRUE(game->pauseButton && game->hpBar);
    // The one touchControl field has to hold both sticks somewhere below it, so its subtree is
    // searched once for each axis type.
    EXPECT_TRUE(BootScreensTest_Has<UI::TouchAxisMovement>(game->touchControl.Get()));
    EXPECT_TRUE(BootScreensTest_Has<UI::TouchAxisDirection>(game->touchControl.Get()));
    auto* pause = run.Screen<Screens::PauseScreen>();
    EXPECT_TRUE(pause->pauseButton && pause->resumeButton && pause->exitButton && pause->optionsButton);
    EXPECT_TRUE(BootScreensTest_Has<UI::FullScreenButton>(pause->fullscreenButton.Get()));
    auto* death = run.Screen<Screens::DeathScreen>();
    EXPECT_TRUE(death->restartButton && death->exitButton);
    auto* options = run.Screen<Screens::OptionsScreen>();
    EXPECT_TRUE(options->backButton);
    EXPECT_TRUE(BootScreensTest_Has<UI::DisplayModeSelect>(options->displayModeOption.Get()));
    EXPECT_TRUE(BootScreensTest_Has<UI::ResolutionSelect>(options->resolutionOption.Get()));
    // Each button is its screen's own: a click on one screen's spot never reaches another's.
    const std::vector<std::pair<Screens::UIScreen*, engine::Button*>> owned = {
        {root, root->playButton.Get()},       {root, root->optionsButton.Get()}, {root, root->exitButton.Get()},
        {game, game->pauseButton.Get()},      {pause, pause->pauseButton.Get()}, {pause, pause->resumeButton.Get()},
        {pause, pause->exitButton.Get()},     {pause, pause->optionsButton.Get()},
        {death, death->restartButton.Get()},  {death, death->exitButton.Get()},  {options, options->backButton.Get()}};
    // A field can be set and still point at a button of another screen, for example pause's
    // exitButton at the one of the death screen. Walking up from the button to its UIScreen
    // catches that. The null check is an ASSERT because the next line dereferences the button.
    for (const auto& [screen, button] : owned) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject()->GetComponentInParent<Screens::UIScreen>(), screen) << button->gameObject()->GetName();
    }
}

// One display to lay the screens out on. The platform matters as much as the size, since it
// decides which optional controls are shown.
struct BootScreensTest_Display {
    const char* name;
    int width, height;
    float dpi;
    engine::RuntimePlatform platform;
    // When true, the default phone insets for this size and DPI are applied, so that the safe area
    // is smaller than the window. When false, the test sets no insets.
    bool phoneInsets;
};

// Carries no state of its own: each display becomes a separate test with its own GameRun, so a
// failure on one display does not stop the others.
class BootScreensSafeArea : public ::testing::TestWithParam<BootScreensTest_Display> {};

// Shown one at a time with every optional control visible the platform allows: each control's
// rectangle lies inside the safe area.
TEST_P(BootScreensSafeArea, EveryControlOfEveryScreenLiesInsideTheSafeArea) {
    const BootScreensTest_Display d = GetParam();
    GameRun run;
    engine::Application::platform = d.platform;
    // Platform, size, insets and full-screen state are all in place before the first frames run,
    // so the layout that is measured later already works with them.
    engine::Screen::SetVirtual(d.width, d.height, d.dpi);
    if (d.phoneInsets) engine::Screen::SetSafeAreaInsets(engine::SafeAreaInsets::PhoneDefault(d.width, d.height, d.dpi));
    engine::Screen::fullScreen = true;  // the resolution choice shows too on desktops
    run.Frame(2);
    // Touch control is switched on so that the touch sticks are among the controls measured on the
    // game screen. With the setting off they could be hidden and would then escape the check.
    Managers::MainManager::GetManager<Managers::LocalConfig>()->Set<bool>("touch_control", true);
    // Read after the insets are set and kept for the whole loop, because the display does not
    // change from one screen to the next.
    const glm::vec4 safe = engine::Screen::safeArea;
    const std::vector<Screens::UIScreen*> screens = {
        run.Screen<Screens::RootScreen>(), run.Screen<Screens::GameScreen>(), run.Screen<Screens::PauseScreen>(),
        run.Screen<Screens::DeathScreen>(), run.Screen<Screens::OptionsScreen>()};
    for (Screens::UIScreen* screen : screens) {
        // Every screen is switched off first, the one under test included, and then that one alone
        // is switched on. The frame afterwards lets its layout settle before anything is measured.
        for (Screens::UIScreen* other : screens) other->Switch(false);
        screen->Switch(true);
        run.Frame();
        std::vector<engine::RectTransform*> controls;
        // Without the true argument the search takes active controls only, so those the platform
        // hides are not measured. Controls are gathered by type, which means a new kind of control
        // has to be added here before it is covered.
        for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>())
            controls.push_back(dynamic_cast<engine::RectTransform*>(b->transform()));
        for (auto* a : screen->gameObject()->GetComponentsInChildren<UI::TouchAxis>())
            controls.push_back(dynamic_cast<engine::RectTransform*>(a->transform()));
        for (auto* bar : screen->gameObject()->GetComponentsInChildren<UI::Bar>())
            controls.push_back(dynamic_cast<engine::RectTransform*>(bar->transform()));
        for (auto* map : screen->gameObject()->GetComponentsInChildren<UI::MapView>())
            controls.push_back(dynamic_cast<engine::RectTransform*>(map->transform()));
        // An empty list would let the loop below pass without checking anything, so each screen
        // must offer at least one control.
        EXPECT_FALSE(controls.empty()) << screen->GetClassName();
        for (engine::RectTransform* rt : controls) {
            // The cast gives null for an object whose transform is not a RectTransform. The ASSERT
            // then ends the test for this display, before the rectangle is read.
            ASSERT_NE(rt, nullptr);
            const glm::vec4 r = rt->ScreenRect();
            const std::string what = std::string(screen->GetClassName()) + " " + rt->gameObject()->GetName();
            // A collapsed control of zero width could sit inside the safe area and pass the edge
            // checks, so a positive width is required as well.
            EXPECT_GT(r.z, 0.0f) << what;
            // Each edge may overshoot by half a pixel to absorb rounding in the layout. With a
            // safe area from x 0 to 1280, a control may start at -0.5 and end at 1280.5.
            EXPECT_GE(r.x, safe.x - 0.5f) << what;
            EXPECT_GE(r.y, safe.y - 0.5f) << what;
            EXPECT_LE(r.x + r.z, safe.x + safe.z + 0.5f) << what;
            EXPECT_LE(r.y + r.w, safe.y + safe.w + 0.5f) << what;
        }
    }
}

// The phone appears upright and sideways, because the insets and the room for controls differ
// between the two. The lambda uses each display's name as the test's suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Displays, BootScreensSafeArea,
    ::testing::Values(BootScreensTest_Display{"Desktop720", 1280, 720, 96, engine::RuntimePlatform::Windows, false},
                      BootScreensTest_Display{"Desktop1080", 1920, 1080, 96, engine::RuntimePlatform::Windows, false},
                      BootScreensTest_Display{"Browser", 1280, 720, 96, engine::RuntimePlatform::WebGL, false},
                      BootScreensTest_Display{"Phone", 1080, 2400, 420, engine::RuntimePlatform::Android, true},
                      BootScreensTest_Display{"PhoneSideways", 2400, 1080, 420, engine::RuntimePlatform::Android,
                                              true}),
    [](const ::testing::TestParamInfo<BootScreensTest_Display>& info) { return std::string(info.param.name); });

class BootScreensMap : public ::testing::Test {
protected:
    // Looks the camera up again on every call, so no pointer is kept while screens and scenes
    // change. The result is null when the object or its Camera is absent, which is why the test
    // asserts it once before using it.
    static engine::Camera* MapCamera() {
        engine::GameObject* go = engine::GameObject::Find("Map Camera");
        return go ? go->GetComponent<engine::Camera>() : nullptr;
    }
    // Searches the roots of the boot scene, which lists the cursor while it is inactive too, so
    // hidden and absent can be told apart.
    static bool CursorShown() {
        for (engine::Scene* scene : {engine::SceneManager::GetSceneByName("Boot")})
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (root->GetName() == "World Cursor") return root->activeSelf();
        // Records a failure besides returning false. Otherwise the expectations that the cursor is
        // hidden would pass just as well if there were no cursor at all.
        ADD_FAILURE() << "no world cursor";
        return false;
    }
};

TEST_F(BootScreensMap, TheMapAndTheCursorShowOnlyWhilePlaying) {
    GameRun menu;
    ASSERT_GT(menu.RunUntilOverlayHidden(), 0);
    ASSERT_NE(MapCamera(), nullptr);
    EXPECT_FALSE(MapCamera()->enabled()) << "no map over the main menu";
    EXPECT_FALSE(CursorShown()) << "no cursor over the main menu";

    menu.Screen<Screens::RootScreen>()->playButton->Press();
    // Starting a game takes a varying number of frames, so the test waits for the HUD's object to
    // become active instead of running a fixed count. A result of 0 or less counts as never having
    // got there.
    ASSERT_GT(menu.RunUntil([&] { return menu.Screen<Screens::GameScreen>()->gameObject()->activeSelf(); }, 1200), 0);
    // Gives the map camera a frame to follow the HUD that has just been switched on.
    menu.Frame();
    EXPECT_TRUE(MapCamera()->enabled());
    // Pausing waits for the loading overlay to go.
    ASSERT_GT(menu.RunUntilOverlayHidden(), 0);
    EXPECT_TRUE(CursorShown());
    // The camera draws into the HUD's frame.
    auto* view = menu.Screen<Screens::GameScreen>()->gameObject()->GetComponentInChildren<UI::MapView>();
    ASSERT_NE(view, nullptr);
    const glm::vec4 frame = dynamic_cast<engine::RectTransform*>(view->transform())->ScreenRect();
    // The camera's rect is a fraction of the window while the HUD frame is in pixels, hence the
    // factors 1280 and 720, the window size this run has. A frame starting at pixel 960, for
    // instance, needs a rect x of 0.75. Half a pixel of difference is allowed.
    const glm::vec4 rect = MapCamera()->rect;
    EXPECT_NEAR(rect.x * 1280.0f, frame.x, 0.5f);
    EXPECT_NEAR(rect.y * 720.0f, frame.y, 0.5f);
    EXPECT_NEAR(rect.z * 1280.0f, frame.z, 0.5f);
    EXPECT_NEAR(rect.w * 720.0f, frame.w, 0.5f);

    menu.Screen<Screens::GameScreen>()->Back();  // pause
    // The camera and the cursor follow a change of screen with the next frame, so each Back() is
    // followed by one before they are checked.
    menu.Frame();
    EXPECT_FALSE(MapCamera()->enabled()) << "paused";
    EXPECT_FALSE(CursorShown()) << "paused";
    menu.Screen<Screens::PauseScreen>()->Back();  // resume
    menu.Frame();
    EXPECT_TRUE(MapCamera()->enabled()) << "resumed";
    EXPECT_TRUE(CursorShown()) << "resumed";

    // The way back to the menu leads through the pause screen, so the game is paused again before
    // that screen's exit button is pressed.
    menu.Screen<Screens::GameScreen>()->Back();
    menu.Frame();
    menu.Screen<Screens::PauseScreen>()->exitButton->Press();
    ASSERT_GT(menu.RunUntilOverlayHidden(), 0);
    EXPECT_FALSE(MapCamera()->enabled()) << "back in the menu";
    EXPECT_FALSE(CursorShown()) << "back in the menu";
}

}  // namespace

namespace {

// A platform and window state together with what the options screen should then show.
struct BootScreensTest_Note {
    engine::RuntimePlatform platform;
    bool fullScreen;
    // Also decides the expectation for the display mode choice, which has to be the exact
    // opposite: one of the two is shown, not both and not neither.
    bool noteShown;
};

class BootScreensOptionsNote : public ::testing::TestWithParam<BootScreensTest_Note> {};

// Where the platform shows no display choice the options say why instead of standing empty.
TEST_P(BootScreensOptionsNote, TheNoteStandsInForTheDisplayChoicesThePlatformHides) {
    const BootScreensTest_Note c = GetParam();
    GameRun run;
    engine::Application::platform = c.platform;
    engine::Screen::fullScreen = c.fullScreen;
    run.Frame();
    auto* options = run.Screen<Screens::OptionsScreen>();
    options->Open();
    run.Frame();
    // Stays false if no text named "Note" turns up. The search includes inactive texts, and
    // activeInHierarchy also counts the note as hidden when one of its parents is.
    bool shown = false;
    for (auto* text : options->gameObject()->GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->GetName() == "Note") shown = text->gameObject()->activeInHierarchy();
    EXPECT_EQ(shown, c.noteShown);
    EXPECT_EQ(options->displayModeOption->activeSelf(), !c.noteShown);
}

TEST(BootScreensControlsHint, TheMenuNamesKeysAndMouseOnlyWhereThePlatformHasThem) {
    // Each pass builds its own GameRun and sets the platform before the first frames, so nothing
    // carries over from the platform before. The trace adds the platform's name to a failure,
    // which a plain loop would not show.
    for (const auto& [platform, shown] : {std::pair{engine::RuntimePlatform::Linux, true},
                                          std::pair{engine::RuntimePlatform::WebGL, true},
                                          std::pair{engine::RuntimePlatform::Android, false},
                                          std::pair{engine::RuntimePlatform::IPhone, false}}) {
        SCOPED_TRACE(engine::RuntimePlatformName(platform));
        GameRun run;
        engine::Application::platform = platform;
        run.Frame(2);
        auto* root = run.Screen<Screens::RootScreen>();
        ASSERT_TRUE(root->gameObject()->activeSelf());
        engine::GameObject* hint = nullptr;
        for (auto* text : root->gameObject()->GetComponentsInChildren<engine::Text>(true))
            if (text->gameObject()->GetName() == "Controls") hint = text->gameObject();
        // Inactive texts are searched too, so a hidden hint is still found. A null here therefore
        // means that the hint is absent, not that it is hidden as on the phones.
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->activeSelf(), shown);
    }
}

// Windows is tried both windowed and in full screen to show that the display mode choice stays in
// either state, while WebGL keeps the note even in full screen.
INSTANTIATE_TEST_SUITE_P(Platforms, BootScreensOptionsNote,
                         ::testing::Values(BootScreensTest_Note{engine::RuntimePlatform::Android, false, true},
                                           BootScreensTest_Note{engine::RuntimePlatform::WebGL, true, true},
                                           BootScreensTest_Note{engine::RuntimePlatform::Windows, false, false},
                                           BootScreensTest_Note{engine::RuntimePlatform::Windows, true, false}));

}  // namespace
