// The main menu's backdrop through the whole game: a generated level with a unit of its own that
// the autopilot plays, none of it the game's; Play takes all of it away, the menu brings it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/TaskScheduler.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/AttractMode.h"
#include "Voltrik/Components/Exit.h"

using ::testing::ElementsAre;
using Voltrik::Components::AttractMode;
using Voltrik::Managers::MainManager;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

AttractMode* AttractScenario_Show() {
    engine::Scene* menu = engine::SceneManager::GetSceneByName("Level-0");
    engine::GameObject* object = menu ? menu->FindRootObject("Attract") : nullptr;
    return object ? object->GetComponent<AttractMode>() : nullptr;
}

// What of the show is still anywhere: objects named after it and units outside a level's tiles
// other than the hero, in every loaded scene.
std::vector<std::string> AttractScenario_Leftovers(const Voltrik::Unit* hero) {
    std::vector<std::string> found;
    for (engine::Scene* scene : engine::SceneManager::GetLoadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->GetName().rfind("Attract", 0) == 0) found.push_back(scene->GetName() + ": " + root->GetName());
            const auto* unit = root->GetComponent<Voltrik::Unit>();
            if (unit && unit != hero && unit->fraction == "green") found.push_back(scene->GetName() + ": " + root->GetName());
        }
    }
    return found;
}

// Waits of the show's level generations still with the scheduler.
int AttractScenario_ShowWaits() {
    int n = 0;
    for (const std::string& wait : engine::TaskScheduler::DescribeWaits()) n += wait.find("AttractMode") != std::string::npos;
    return n;
}

// The menu is up with its show playing; the game knows nothing of it.
void AttractScenario_ExpectMenuWithShow(GameRun& run) {
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_EQ(GameRun::ActiveName(), "Level-0");
    EXPECT_FALSE(run.Game()->IsReady());
    EXPECT_EQ(run.Game()->Hero(), nullptr);
    AttractMode* show = AttractScenario_Show();
    ASSERT_NE(show, nullptr);
    // The level stands before the overlay goes; between two units the show rests.
    EXPECT_TRUE(show->CurrentPhase() == AttractMode::Phase::Playing || show->CurrentPhase() == AttractMode::Phase::Resting);
    ASSERT_NE(show->CurrentGenerator(), nullptr);
    EXPECT_FALSE(show->CurrentGenerator()->Tiles().empty());
    for (Voltrik::Exit* exit : show->CurrentLevel()->GetComponentsInChildren<Voltrik::Exit>(true))
        EXPECT_FALSE(exit->enabled()) << "an exit of the show would load a level";
}

TEST(AttractScenario, TheMenuShowsAFightThatPlayLeavesBehindAndExitBringsBack) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    AttractScenario_ExpectMenuWithShow(run);
    AttractMode* show = AttractScenario_Show();
    ASSERT_NE(show, nullptr);
    const auto playing = [show] { return show->CurrentPhase() == AttractMode::Phase::Playing && show->CurrentUnit(); };
    ASSERT_TRUE(playing() || run.RunUntil(playing, 60 * 5) > 0);

    // It plays: the unit travels or fights its way about, and the camera follows it.
    const engine::Ref<Voltrik::Unit> watched(show->CurrentUnit());
    const glm::vec3 start = watched->transform()->Position();
    engine::Transform* camera = MainManager::Camera()->transform();
    const glm::vec3 cameraBefore = camera->Position();
    float farthest = 0.0f;
    float focusLag = 0.0f;
    for (int i = 0; i < 600 && watched; ++i) {
        run.Frame();
        if (!watched) break;
        farthest = std::max(farthest, glm::distance(watched->transform()->Position(), start));
        focusLag = std::max(focusLag, glm::distance(watched->transform()->Position(), show->Focus()));
    }
    EXPECT_GT(farthest, 1.0f) << "the attract unit stood still";
    EXPECT_GT(glm::distance(camera->Position(), cameraBefore), 0.5f);
    EXPECT_LT(focusLag, 8.0f) << "the camera lost the unit";
    ASSERT_TRUE(playing() || run.RunUntil(playing, 60 * 20) > 0);

    // A death: the show rests and starts a fresh unit; the game opens no death screen.
    const int units = show->Units();
    if (Voltrik::Unit* current = show->CurrentUnit()) current->hp = 0.0f;
    run.Frame(2);
    EXPECT_EQ(show->Deaths(), 1);
    EXPECT_EQ(show->CurrentUnit(), nullptr);
    ASSERT_GT(run.RunUntil([show] { return show->CurrentUnit() != nullptr; }, 60 * 4), 0);
    EXPECT_EQ(show->Units(), units + 1);
    EXPECT_THAT(run.History(), ElementsAre("root"));
    EXPECT_FALSE(run.Screen<Voltrik::Screens::DeathScreen>()->gameObject()->activeSelf());
    EXPECT_EQ(run.log.CountContaining("[GameManager] Hero died"), 0);

    // The exit: the unit standing in the exit zone longer than a full charge loads nothing; the
    // show moves on to a newly generated level instead.
    show->pauseSeconds = 7.0f;
    Voltrik::Locations::Level1Generator* generator = show->CurrentGenerator();
    const engine::Ref<engine::GameObject> firstLevel(show->CurrentLevel());
    const int levels = show->Levels();
    show->CurrentUnit()->transform()->SetPosition(generator->CellCenter(generator->ExitCell()) + glm::vec3(0, 0.5f, 0));
    run.scenes.clear();
    ASSERT_GT(run.RunUntil([show, levels] { return show->Levels() == levels + 1 && show->CurrentUnit(); }, 60 * 10), 0);
    EXPECT_TRUE(run.scenes.empty()) << run.scenes.front().what;
    EXPECT_FALSE(firstLevel) << "the shown level went with the new one";
    AttractScenario_ExpectMenuWithShow(run);
    show->pauseSeconds = 2.5f;
    run.Frame(120);

    // Play: the menu scene goes with everything the show made.
    run.scenes.clear();
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_EQ(run.CountScene("unload Level-0"), 1);
    EXPECT_EQ(AttractScenario_Show(), nullptr);
    EXPECT_THAT(AttractScenario_Leftovers(run.Game()->Hero()), ElementsAre());
    ASSERT_TRUE(run.Game()->IsReady());
    // The camera is the hero's again.
    run.Frame(2);
    const glm::vec3 hero = run.Game()->Hero()->transform()->Position();
    EXPECT_LT(glm::distance(camera->Position(), hero + glm::vec3(0, 20, -20)), 1e-3f);

    // Exit to menu: the show is back, on a level of its own.
    run.Screen<Voltrik::Screens::PauseScreen>()->ExitToMenu();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    AttractScenario_ExpectMenuWithShow(run);
    for (const auto& e : run.log.entries) {
        EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
        EXPECT_NE(e.type, engine::LogType::Error) << e.text;
    }
}

// Play while the show generates its next level: the generation ends with the scene, quietly.
TEST(AttractScenario, PlayDuringAGenerationLeavesNothing) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    AttractMode* show = AttractScenario_Show();
    ASSERT_NE(show, nullptr);
    show->runSeconds = 0.5f;
    ASSERT_GT(run.RunUntil([show] { return show->CurrentPhase() == AttractMode::Phase::Resting; }, 60), 0);
    run.Frame();
    ASSERT_EQ(AttractScenario_ShowWaits(), 1) << "the next level generates";
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_TRUE(run.Game()->IsReady());
    EXPECT_THAT(AttractScenario_Leftovers(run.Game()->Hero()), ElementsAre());
    EXPECT_EQ(AttractScenario_ShowWaits(), 0);
    run.Frame(60);
    for (const auto& e : run.log.entries) {
        EXPECT_NE(e.type, engine::LogType::Exception) << e.text;
        EXPECT_NE(e.type, engine::LogType::Error) << e.text;
    }
}

struct AttractScenario_Trace {
    std::vector<glm::vec3> unitPositions;
    std::vector<glm::vec3> cameraPositions;
    glm::ivec3 startCell{0};
    glm::ivec3 exitCell{0};
    int units = 0;
};

AttractScenario_Trace AttractScenario_Record(std::uint64_t seed) {
    GameRunOptions options;
    options.seed = seed;
    GameRun run(options);
    AttractScenario_Trace trace;
    run.RunUntilOverlayHidden();
    for (int i = 0; i < 12; ++i) {
        run.Frame(50);
        AttractMode* show = AttractScenario_Show();
        if (!show) return trace;
        const Voltrik::Unit* unit = show->CurrentUnit();
        trace.unitPositions.push_back(unit ? unit->transform()->Position() : glm::vec3(-1000.0f));
        trace.cameraPositions.push_back(MainManager::Camera()->transform()->Position());
        trace.units = show->Units();
        if (const auto* generator = show->CurrentGenerator()) {
            trace.startCell = generator->StartCell();
            trace.exitCell = generator->ExitCell();
        }
    }
    return trace;
}

TEST(AttractScenario, TheSameSeedPlaysTheSameShow) {
    const AttractScenario_Trace a = AttractScenario_Record(7);
    const AttractScenario_Trace b = AttractScenario_Record(7);
    ASSERT_EQ(a.unitPositions.size(), 12u);
    EXPECT_EQ(a.unitPositions, b.unitPositions);
    EXPECT_EQ(a.cameraPositions, b.cameraPositions);
    EXPECT_EQ(a.startCell, b.startCell);
    EXPECT_EQ(a.exitCell, b.exitCell);
    EXPECT_EQ(a.units, b.units);
    const AttractScenario_Trace c = AttractScenario_Record(8);
    EXPECT_NE(a.unitPositions, c.unitPositions) << "another seed plays another show";
}

}  // namespace
