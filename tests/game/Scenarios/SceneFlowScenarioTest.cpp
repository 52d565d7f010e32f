// The scene flows through the whole game: start-up into the main menu, play, pause and resume,
// back to the menu, quitting during a load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/MainLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/Scenarios/GameRun.h"

using ::testing::ElementsAre;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

// Frames of the menu's fill (0.9 s) and hold (1 s) at 60 frames a second.
constexpr int SceneFlowScenario_FillAndHold = 114;

TEST(SceneFlowScenario, StartUpShowsTheMainMenu) {
    GameRun run;
    const int frames = run.RunUntil([&run] { return run.FindScene("load Level-0") != nullptr; }, 60);
    ASSERT_GT(frames, 0) << "Level-0 never loaded";
    const std::int64_t loaded = run.FindScene("load Level-0")->frame;
    // The flow puts the camera at the menu's spawn as the scene stands; the backdrop moves it on
    // later.
    engine::GameObject* spawn = engine::SceneManager::GetSceneByName("Level-0")->FindRootObject("CameraSpawn");
    ASSERT_NE(spawn, nullptr);
    engine::Transform* camera = MainManager::Camera()->transform();
    run.Frame();
    EXPECT_LT(glm::distance(camera->Position(), spawn->transform()->Position()), 1e-4f);
    EXPECT_GT(std::abs(glm::dot(camera->Rotation(), spawn->transform()->Rotation())), 0.99999f);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const std::int64_t hidden = engine::Time::frameCount;

    // Nothing was unloaded: only the boot scene stood before the menu.
    for (const GameRun::SceneEvent& e : run.scenes) EXPECT_NE(e.what.rfind("unload", 0), 0u) << e.what;
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");
    EXPECT_TRUE(run.Screen<Voltrik::Screens::RootScreen>()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(run.BarProgress(), 1.0f);

    // 0.9 s of fill and 1 s of hold after the load, give or take the frames the waits begin in.
    EXPECT_NEAR(static_cast<double>(hidden - loaded), SceneFlowScenario_FillAndHold, 3.0);
    EXPECT_FALSE(MainManager::GamePaused());
    for (const auto& e : run.log.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;

    // Escape on the menu, the only screen in the history, changes nothing.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    run.Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_TRUE(run.Screen<Voltrik::Screens::RootScreen>()->gameObject()->activeSelf());
    EXPECT_FALSE(MainManager::GamePaused());
}

TEST(SceneFlowScenario, PlayFromTheMenuSwapsTheScenesAndOpensTheGameScreen) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.scenes.clear();
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    EXPECT_TRUE(run.OverlayShown());
    EXPECT_FLOAT_EQ(run.BarProgress(), 0.0f);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);

    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "unload Level-0");
    EXPECT_EQ(run.scenes[1].what, "load Level-1");
    // Between the two the boot scene is the active one.
    EXPECT_EQ(run.scenes[1].active, "Boot");
    EXPECT_EQ(GameRun::ActiveName(), "Level-1");
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(run.Game()->IsReady());
    EXPECT_FALSE(run.Screen<Voltrik::Screens::RootScreen>()->gameObject()->activeSelf());
    EXPECT_TRUE(run.Screen<Voltrik::Screens::GameScreen>()->gameObject()->activeSelf());
    for (const auto& e : run.log.entries) EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
}

TEST(SceneFlowScenario, PlayOnStartSkipsTheMenu) {
    GameRunOptions options;
    options.play = true;
    GameRun run(options);
    ASSERT_GT(run.RunUntil([&run] { return run.FindScene("load Level-1") != nullptr; }, 60), 0);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_EQ(run.CountScene("load Level-0"), 0);
    // The boot scene stays: the level flow found nothing to unload beside it.
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "load Boot");
    EXPECT_NE(engine::SceneManager::GetSceneByName("Boot"), nullptr);
    EXPECT_EQ(GameRun::ActiveName(), "Level-1");
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
}

// Escape in a level: the game screen's Back pauses and opens the pause screen; the second Escape
// steps back, and showing the game screen again resumes.
TEST(SceneFlowScenario, EscapePausesAndResumesThroughTheScript) {
    GameRunOptions options;
    options.play = true;
    options.script =
        "300 key down Escape\n"
        "301 key up Escape\n"
        "400 key down Escape\n"
        "401 key up Escape\n";
    GameRun run(options);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    ASSERT_LT(engine::Time::frameCount, 300) << "the level took too long for the script's first press";
    run.Frame(300 - static_cast<int>(engine::Time::frameCount));
    EXPECT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    EXPECT_TRUE(MainManager::GamePaused());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    EXPECT_FALSE(run.Screen<Voltrik::Screens::GameScreen>()->gameObject()->activeSelf());

    // Scaled time stands still while paused.
    const auto time = engine::Time::time;
    run.Frame(50);
    EXPECT_EQ(engine::Time::time, time);

    run.Frame(50);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_FALSE(MainManager::GamePaused());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    EXPECT_EQ(run.log.Count("[MainManager] Game Resumed"), 1);
}

// Exit from the pause screen: the walk back through the game screen resumes before the menu
// loads, so the hold runs on unpaused time and the overlay goes.
TEST(SceneFlowScenario, ExitFromThePauseScreenReturnsToTheMenuUnpaused) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::GameScreen>()->Back();
    ASSERT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    run.scenes.clear();
    run.Screen<Voltrik::Screens::PauseScreen>()->ExitToMenu();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_FALSE(MainManager::GamePaused());
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "unload Level-1");
    EXPECT_EQ(run.scenes[1].what, "load Level-0");
    EXPECT_FALSE(run.scenes[1].paused) << "the walk back resumed before the menu loaded";
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");
    EXPECT_FALSE(run.Game()->IsReady());
    EXPECT_EQ(run.Game()->Hero(), nullptr);
}

// Quitting cancels the main source: the bar stops, the flow ends at its next delay, the overlay
// stays on, and nothing after the delay runs.
TEST(SceneFlowScenario, QuittingDuringALoadEndsTheFlowAtItsNextDelay) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    run.Frame(5);
    engine::MainLoop::NotifyQuit();
    EXPECT_TRUE(MainManager::AppQuitting());
    run.Frame(3);
    const float progress = run.BarProgress();
    run.Frame(400);
    EXPECT_TRUE(run.OverlayShown());
    EXPECT_FLOAT_EQ(run.BarProgress(), progress);
    EXPECT_LT(progress, 0.8f);
    for (const auto& e : run.log.entries) {
        EXPECT_NE(e.type, engine::LogType::Exception) << "a cancellation is not reported: " << e.text;
    }
}

// The death screen's restart, after the game manager's swap of the in-game screen for it.
TEST(SceneFlowScenario, RestartFromTheDeathScreenReloadsTheLevel) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::GameScreen>()->Close();
    run.Screen<Voltrik::Screens::DeathScreen>()->Open();
    ASSERT_THAT(run.History(), ElementsAre("root", "death"));
    run.scenes.clear();
    run.Screen<Voltrik::Screens::DeathScreen>()->Restart();
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_FALSE(run.Screen<Voltrik::Screens::DeathScreen>()->gameObject()->activeSelf());
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "unload Level-1");
    EXPECT_EQ(run.scenes[1].what, "load Level-1");
}

// Exit from the death screen walks the history back to the root and loads the menu; Escape there
// steps back to the root screen alone, the level still loaded.
TEST(SceneFlowScenario, ExitAndEscapeFromTheDeathScreenReachTheRootScreen) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::GameScreen>()->Close();
    run.Screen<Voltrik::Screens::DeathScreen>()->Open();
    run.Screen<Voltrik::Screens::DeathScreen>()->ExitToMenu();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_TRUE(run.Screen<Voltrik::Screens::RootScreen>()->gameObject()->activeSelf());
    EXPECT_FALSE(run.Screen<Voltrik::Screens::DeathScreen>()->gameObject()->activeSelf());
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");

    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::GameScreen>()->Close();
    run.Screen<Voltrik::Screens::DeathScreen>()->Open();
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    run.Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_TRUE(run.Screen<Voltrik::Screens::RootScreen>()->gameObject()->activeSelf());
    EXPECT_EQ(GameRun::ActiveName(), "Level-1");
}

TEST(SceneFlowScenario, OverlayCaptionSwitchesAndChanges) {
    GameRun run;
    run.Frame();
    Voltrik::Screens::LoadingScreen* overlay = run.Ui()->overlay.Get();
    engine::GameObject* caption = engine::GameObject::Find("Caption");
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->transform()->Parent(), overlay->transform());
    overlay->SetText("Generating");
    EXPECT_EQ(caption->GetComponent<engine::Text>()->text(), "Generating");
    overlay->SwitchText(false);
    EXPECT_FALSE(caption->activeSelf());
    overlay->SwitchText(true);
    EXPECT_TRUE(caption->activeSelf());
}

}  // namespace
