// The game played as a person plays it: every step a click on a button where the screen shows it,
// or a key press, delivered through the input script and the event system, through the real main
// loop. Checks the history, the pause state, the log and the scenes loaded after each step.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/Exit.h"

using ::testing::ElementsAre;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameRun;

namespace {

// 0.9 s of fill and 1 s of hold, in seconds of game time; the flow's steps may add a frame or two.
constexpr double ClickThrough_FillAndHold = 1.9;
constexpr double ClickThrough_TwoFrames = 2.0 / 60.0 + 1e-6;
// Generous caps: a level is generated in about 30 frames, a flow's overlay stays 1.9 s after.
constexpr int ClickThrough_FlowFrames = 600;

Voltrik::Screens::RootScreen* ClickThrough_Root(GameRun& run) { return run.Screen<Voltrik::Screens::RootScreen>(); }
Voltrik::Screens::GameScreen* ClickThrough_Hud(GameRun& run) { return run.Screen<Voltrik::Screens::GameScreen>(); }
Voltrik::Screens::PauseScreen* ClickThrough_Pause(GameRun& run) { return run.Screen<Voltrik::Screens::PauseScreen>(); }
Voltrik::Screens::DeathScreen* ClickThrough_Death(GameRun& run) { return run.Screen<Voltrik::Screens::DeathScreen>(); }
Voltrik::Screens::OptionsScreen* ClickThrough_Options(GameRun& run) {
    return run.Screen<Voltrik::Screens::OptionsScreen>();
}

bool ClickThrough_TimeRuns() { return !MainManager::GamePaused() && engine::Time::timeScale == 1.0f; }
bool ClickThrough_TimeStopped() { return MainManager::GamePaused() && engine::Time::timeScale == 0.0f; }

void ClickThrough_ExpectNoErrors(const GameRun& run) {
    for (const auto& e : run.log.entries)
        EXPECT_TRUE(e.type != engine::LogType::Exception && e.type != engine::LogType::Error) << e.text;
}

// From start-up to the menu with its overlay gone.
void ClickThrough_ToTheMenu(GameRun& run) {
    ASSERT_TRUE(run.WaitFor("Level-0 to load", [&run] { return run.FindScene("load Level-0") != nullptr; }, 120));
    ASSERT_TRUE(run.WaitForOverlayHidden());
}

// From the menu, Play clicked, to the level with its overlay gone.
void ClickThrough_PlayFromTheMenu(GameRun& run) {
    ASSERT_TRUE(run.Click(ClickThrough_Root(run)->playButton, "the menu's Play"));
    EXPECT_TRUE(run.OverlayShown()) << "Play shows the loading overlay at once";
    ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));
    ASSERT_THAT(run.History(), ElementsAre("root", "game"));
}

// The level's own units, the hero aside, stand still, so that nothing hits the hero.
void ClickThrough_SilenceTheLevel(GameRun& run) {
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level-1");
    ASSERT_NE(level, nullptr);
    for (engine::GameObject* root : level->GetRootGameObjects())
        for (Voltrik::Unit* unit : root->GetComponentsInChildren<Voltrik::Unit>())
            if (unit != run.Game()->Hero()) unit->gameObject()->SetActive(false);
}

TEST(ClickThroughScenario, StartUpEndsInTheMainMenuOnceTheOverlayHasFilledAndHeld) {
    GameRun run;
    bool overlayDuringLoad = false;
    ASSERT_TRUE(run.WaitFor("Level-0 to load",
                            [&] {
                                overlayDuringLoad = run.OverlayShown();
                                return run.FindScene("load Level-0") != nullptr;
                            },
                            120));
    // The frame that loaded it has just run.
    ASSERT_EQ(run.FindScene("load Level-0")->frame, engine::Time::frameCount);
    const double loaded = engine::Time::time;
    EXPECT_TRUE(overlayDuringLoad) << "the overlay covers the start";
    ASSERT_TRUE(run.WaitForOverlayHidden());
    EXPECT_NEAR(engine::Time::time - loaded, ClickThrough_FillAndHold, ClickThrough_TwoFrames)
        << "the overlay hid " << engine::Time::time - loaded << " s of game time after Level-0 loaded";

    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "load Boot");
    EXPECT_EQ(run.scenes[1].what, "load Level-0");
    EXPECT_TRUE(ClickThrough_Root(run)->gameObject()->activeSelf());
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_EQ(run.log.Count("[MainManager] Ready"), 1);

    // Escape on the menu, the only screen in the history, changes nothing.
    run.PressKey("Escape");
    run.Frame(5);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_FALSE(run.log.Contains("[MainManager] Game "));
    ClickThrough_ExpectNoErrors(run);
}

TEST(ClickThroughScenario, PlayLoadsTheLevelBehindTheOverlayWithTimeRunning) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(ClickThrough_ToTheMenu(run));
    run.scenes.clear();
    ASSERT_TRUE(run.Click(ClickThrough_Root(run)->playButton, "the menu's Play"));
    EXPECT_TRUE(run.OverlayShown());
    EXPECT_NE(GameRun::WhyNotClickable(ClickThrough_Root(run)->playButton), "") << "the overlay takes the clicks";
    // The HUD opens once the level is there, still behind the overlay; Escape then pauses
    // nothing, or the hold would wait on stopped time.
    ASSERT_TRUE(run.WaitForHistory({"root", "game"}, ClickThrough_FlowFrames));
    ASSERT_TRUE(run.OverlayShown());
    run.PressKey("Escape");
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(ClickThrough_TimeRuns());
    ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));

    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "unload Level-0");
    EXPECT_EQ(run.scenes[1].what, "load Level-1");
    EXPECT_EQ(GameRun::ActiveName(), "Level-1");
    EXPECT_TRUE(run.Game()->IsReady());
    ASSERT_NE(run.Game()->Hero(), nullptr);
    EXPECT_TRUE(run.Game()->Hero()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ClickThrough_Hud(run)->gameObject()->activeSelf());
    EXPECT_FALSE(ClickThrough_Root(run)->gameObject()->activeSelf());
    EXPECT_TRUE(ClickThrough_TimeRuns());
    const double before = engine::Time::time;
    run.Frame(10);
    EXPECT_GT(engine::Time::time, before);
    ClickThrough_ExpectNoErrors(run);
}

// Escape pauses; the pause screen's Options and the options' Back keep it paused; Resume goes on.
// Then the HUD's pause button pauses and Escape on the pause screen resumes.
TEST(ClickThroughScenario, PauseOptionsBackAndResumeByClicksAndKeys) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(ClickThrough_ToTheMenu(run));
    ASSERT_NO_FATAL_FAILURE(ClickThrough_PlayFromTheMenu(run));
    ASSERT_NO_FATAL_FAILURE(ClickThrough_SilenceTheLevel(run));

    run.PressKey("Escape");
    EXPECT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    EXPECT_TRUE(ClickThrough_TimeStopped());
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    EXPECT_FALSE(ClickThrough_Hud(run)->gameObject()->activeSelf());
    EXPECT_TRUE(ClickThrough_Pause(run)->gameObject()->activeSelf());
    const double frozen = engine::Time::time;
    run.Frame(10);
    EXPECT_EQ(engine::Time::time, frozen) << "scaled time stands still while paused";

    ASSERT_TRUE(run.Click(ClickThrough_Pause(run)->optionsButton, "the pause screen's Options"));
    EXPECT_THAT(run.History(), ElementsAre("root", "game", "pause", "options"));
    EXPECT_TRUE(ClickThrough_TimeStopped());
    EXPECT_TRUE(ClickThrough_Options(run)->gameObject()->activeSelf());
    EXPECT_FALSE(ClickThrough_Pause(run)->gameObject()->activeSelf());

    ASSERT_TRUE(run.Click(ClickThrough_Options(run)->backButton, "the options' Back"));
    EXPECT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    EXPECT_TRUE(ClickThrough_TimeStopped());
    EXPECT_TRUE(ClickThrough_Pause(run)->gameObject()->activeSelf());

    ASSERT_TRUE(run.Click(ClickThrough_Pause(run)->resumeButton, "the pause screen's Resume"));
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_TRUE(ClickThrough_Hud(run)->gameObject()->activeSelf());
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    EXPECT_EQ(run.log.Count("[MainManager] Game Resumed"), 1);
    const double resumed = engine::Time::time;
    run.Frame(5);
    EXPECT_GT(engine::Time::time, resumed);

    ASSERT_TRUE(run.Click(ClickThrough_Hud(run)->pauseButton, "the HUD's pause button"));
    EXPECT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    EXPECT_TRUE(ClickThrough_TimeStopped());
    run.PressKey("Escape");
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 2);
    EXPECT_EQ(run.log.Count("[MainManager] Game Resumed"), 2);
    ClickThrough_ExpectNoErrors(run);
}

TEST(ClickThroughScenario, ExitToMenuFromPauseDissolvesTheHeroWithTimeRunning) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(ClickThrough_ToTheMenu(run));
    ASSERT_NO_FATAL_FAILURE(ClickThrough_PlayFromTheMenu(run));
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    ASSERT_TRUE(hero);
    run.PressKey("Escape");
    ASSERT_THAT(run.History(), ElementsAre("root", "game", "pause"));
    run.scenes.clear();

    ASSERT_TRUE(run.Click(ClickThrough_Pause(run)->exitButton, "the pause screen's Exit"));
    EXPECT_TRUE(run.OverlayShown());
    ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));

    EXPECT_THAT(run.History(), ElementsAre("root"));
    ASSERT_EQ(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes[0].what, "unload Level-1");
    EXPECT_EQ(run.scenes[1].what, "load Level-0");
    EXPECT_FALSE(run.scenes[1].paused) << "the walk back through the HUD resumed before the menu loaded";
    // The walk back went through the HUD, in one frame.
    ASSERT_GE(run.histories.size(), 2u);
    EXPECT_THAT(run.histories.back(), ElementsAre("root"));
    EXPECT_THAT(run.histories[run.histories.size() - 2], ElementsAre("root", "game", "pause"));
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");
    EXPECT_FALSE(hero) << "the hero is dissolved";
    EXPECT_EQ(run.Game()->Hero(), nullptr);
    EXPECT_FALSE(run.Game()->IsReady());
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_TRUE(ClickThrough_Root(run)->gameObject()->activeSelf());
    EXPECT_EQ(run.log.Count("[MainManager] Game Paused"), 1);
    EXPECT_EQ(run.log.Count("[MainManager] Game Resumed"), 1);
    ClickThrough_ExpectNoErrors(run);
}

// The hero killed through its hit points: the death screen comes exactly once; Restart closes
// it and makes a new hero; the death screen's Exit goes to the menu.
TEST(ClickThroughScenario, DeathThenRestartOrExitByClicks) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "Restart" : "Exit");
        GameRun run;
        ASSERT_NO_FATAL_FAILURE(ClickThrough_ToTheMenu(run));
        ASSERT_NO_FATAL_FAILURE(ClickThrough_PlayFromTheMenu(run));
        const engine::Ref<Voltrik::Unit> first(run.Game()->Hero());
        ASSERT_TRUE(first);
        first->hp -= first->baseHp;  // as a hit does
        ASSERT_TRUE(run.WaitForHistory({"root", "death"}, 30));
        run.Frame(60);
        EXPECT_THAT(run.History(), ElementsAre("root", "death"));
        EXPECT_EQ(run.CountHistory({"root", "death"}), 1) << "the death screen opens exactly once";
        EXPECT_FALSE(first);
        EXPECT_EQ(run.Game()->Hero(), nullptr);
        EXPECT_TRUE(ClickThrough_Death(run)->gameObject()->activeSelf());
        EXPECT_FALSE(ClickThrough_Hud(run)->gameObject()->activeSelf());
        EXPECT_FALSE(ClickThrough_Root(run)->gameObject()->activeSelf());
        EXPECT_EQ(run.log.Count("[GameManager] Hero died on level 1"), 1);
        run.scenes.clear();

        if (restart) {
            ASSERT_TRUE(run.Click(ClickThrough_Death(run)->restartButton, "the death screen's Restart"));
            EXPECT_THAT(run.History(), ElementsAre("root")) << "Restart closes the death screen";
            EXPECT_TRUE(run.OverlayShown());
            // A new hero with full hit points.
            ASSERT_TRUE(run.WaitForLog("[GameManager] Level 1 ready, hero hp 1000/1000", ClickThrough_FlowFrames));
            Voltrik::Unit* second = run.Game()->Hero();
            ASSERT_NE(second, nullptr);
            EXPECT_TRUE(run.Game()->IsReady());
            ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));
            EXPECT_THAT(run.History(), ElementsAre("root", "game"));
            EXPECT_EQ(run.Game()->Hero(), second);
            EXPECT_EQ(GameRun::ActiveName(), "Level-1");
            EXPECT_EQ(run.CountScene("load Level-1"), 1);
            EXPECT_TRUE(ClickThrough_Hud(run)->gameObject()->activeSelf());
        } else {
            ASSERT_TRUE(run.Click(ClickThrough_Death(run)->exitButton, "the death screen's Exit"));
            EXPECT_TRUE(run.OverlayShown());
            ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));
            EXPECT_THAT(run.History(), ElementsAre("root"));
            EXPECT_EQ(GameRun::ActiveName(), "Level-0");
            EXPECT_EQ(run.Game()->Hero(), nullptr);
            EXPECT_TRUE(ClickThrough_Root(run)->gameObject()->activeSelf());
            EXPECT_FALSE(ClickThrough_Death(run)->gameObject()->activeSelf());
        }
        EXPECT_TRUE(ClickThrough_TimeRuns());
        EXPECT_EQ(run.CountHistory({"root", "death"}), 1);
        EXPECT_EQ(run.log.Count("[GameManager] Hero died on level 1"), 1);
        ClickThrough_ExpectNoErrors(run);
    }
}

// The hero moved into the level's exit zone and held there charges it; the next level comes
// with the same hero object and the hit points it had. Escape while the levels change does not
// pause.
TEST(ClickThroughScenario, TheChargedExitGoesOnWithTheSameHeroAndItsHitPoints) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(ClickThrough_ToTheMenu(run));
    ASSERT_NO_FATAL_FAILURE(ClickThrough_PlayFromTheMenu(run));
    ASSERT_NO_FATAL_FAILURE(ClickThrough_SilenceTheLevel(run));
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    ASSERT_TRUE(hero);
    hero->hp = 640.0f;

    Voltrik::Exit* exit = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Level-1")->GetRootGameObjects())
        if (Voltrik::Exit* found = root->GetComponentInChildren<Voltrik::Exit>()) exit = found;
    ASSERT_NE(exit, nullptr) << "the generated level has no exit";
    auto* body = hero->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->SetPosition(exit->transform()->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    body->SetVelocity(glm::vec3(0.0f));
    run.scenes.clear();

    // Charged after 5 s in the zone.
    ASSERT_TRUE(run.WaitFor("the exit to start the next level", [&run] { return run.OverlayShown(); }, 360));
    EXPECT_FALSE(hero->gameObject()->activeSelf()) << "the hero is hidden while the scenes change";
    // Escape behind the overlay pauses nothing: the level change reopens the HUD at its end.
    run.PressKey("Escape");
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(ClickThrough_TimeRuns());
    ASSERT_TRUE(run.WaitForLog("[GameManager] Level 2 ready, hero hp 640/1000", ClickThrough_FlowFrames));
    ASSERT_TRUE(run.WaitForOverlayHidden(ClickThrough_FlowFrames));

    ASSERT_TRUE(hero);
    EXPECT_EQ(run.Game()->Hero(), hero.Get()) << "the same hero object";
    EXPECT_TRUE(hero->gameObject()->activeInHierarchy());
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_EQ(run.CountScene("unload Level-1"), 1);
    EXPECT_EQ(run.CountScene("load Level-1"), 1);
    EXPECT_EQ(GameRun::ActiveName(), "Level-1");
    EXPECT_TRUE(ClickThrough_TimeRuns());
    EXPECT_EQ(run.CountHistory({"root", "game", "pause"}), 0);
    EXPECT_FALSE(run.log.Contains("[MainManager] Game Paused"));
}

}  // namespace
