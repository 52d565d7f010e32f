// The level exit in the whole game: the hero held in an exit zone for 5 s and a frame starts
// exactly one level change, and the same hero, with its hit points, stands at the new start.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/Exit.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Locations/LocationGenerator.h"

using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

glm::vec3 ExitScenario_LevelStart() {
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level-1");
    engine::GameObject* object = level ? level->FindRootObject("SceneData") : nullptr;
    auto* data = object ? object->GetComponent<Voltrik::Components::SceneData>() : nullptr;
    if (!data || !data->locationGenerator) return glm::vec3(NAN);
    return data->locationGenerator->GetStartPosition();
}

// An exit zone in the running level, tall and wide enough to hold the hero where it stands.
Voltrik::Exit* ExitScenario_ZoneAround(const glm::vec3& position) {
    engine::GameObject* go = engine::GameObject::Create("ExitZone");
    go->transform()->SetPosition(position);
    auto* zone = go->AddComponent<engine::BoxCollider>();
    zone->SetSize({8, 30, 8});
    zone->SetIsTrigger(true);
    go->AddComponent<engine::MeshRenderer>();
    return go->AddComponent<Voltrik::Exit>();
}

TEST(ExitScenario, FiveSecondsInTheExitStartOneLevelChangeThatKeepsTheHero) {
    GameRunOptions options;
    options.play = true;
    GameRun run(options);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    ASSERT_TRUE(hero);
    hero->hp = 640.0f;
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->GetName(), "Level-1");
    ExitScenario_ZoneAround(hero->transform()->Position());

    const int frames = run.RunUntil([&run] { return run.CountScene("unload Level-1") == 1; }, 400);
    // 5 s of 1/60 s frames, the frame the zone starts in and the step that reports the hero inside.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 303);
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->gameObject()->activeSelf()) << "the hero is hidden while the level is replaced";
    const float hp = hero->hp;

    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Frame(360);
    EXPECT_EQ(run.CountScene("load Level-1"), 2) << "one level change, however long the run goes on";
    EXPECT_EQ(run.Game()->Hero(), hero.Get());
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hero->baseHp, 1000.0f);
    char ready[96];
    std::snprintf(ready, sizeof ready, "[GameManager] Level 2 ready, hero hp %g/1000", static_cast<double>(hp));
    EXPECT_EQ(run.log.Count(ready), 1);
    EXPECT_EQ(run.log.Count("[GameManager] Level 1 ready, hero hp 1000/1000"), 1);
}

TEST(ExitScenario, TheNextLevelStartsTheSameHeroAtItsGeneratorsStart) {
    GameRunOptions options;
    options.play = true;
    options.seed = 5;
    GameRun run(options);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    ASSERT_TRUE(hero);
    ExitScenario_ZoneAround(hero->transform()->Position());
    ASSERT_GT(run.RunUntil([&run] { return run.CountScene("load Level-1") == 2; }, 400), 0);
    // In the frame the level is ready, before any step moved the hero.
    ASSERT_GT(run.RunUntil([&run] { return run.Game()->IsReady() && run.log.Contains("Level 2 ready"); }, 1200), 0);
    EXPECT_EQ(run.Game()->Hero(), hero.Get());
    EXPECT_LT(glm::distance(hero->transform()->Position(), ExitScenario_LevelStart()), 1e-4f);
}

}  // namespace
