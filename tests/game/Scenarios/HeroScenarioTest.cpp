// The hero through the whole game: where a level starts it, its death and the restart.
#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "Voltrik/Components/Exit.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Locations/LocationGenerator.h"

using ::testing::ElementsAre;
using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

// The generator's start position in the loaded level.
glm::vec3 HeroScenario_LevelStart() {
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level-1");
    if (!level) return glm::vec3(NAN);
    engine::GameObject* object = level->FindRootObject("SceneData");
    auto* data = object ? object->GetComponent<Voltrik::Components::SceneData>() : nullptr;
    if (!data || !data->locationGenerator) return glm::vec3(NAN);
    return data->locationGenerator->GetStartPosition();
}

// Runs until the game manager logs level `level` of the hero's run ready; checks the hero stands
// at the level's start in that frame, before any physics step moved it.
void HeroScenario_RunUntilLevelReady(GameRun& run, int level = 1) {
    const std::string ready = "[GameManager] Level " + std::to_string(level) + " ready";
    const int before = run.log.CountContaining(ready);
    ASSERT_GT(run.RunUntil([&] { return run.log.CountContaining(ready) > before; }, 1200), 0) << "no \"" << ready << "\"";
    ASSERT_TRUE(run.Game()->IsReady());
    Voltrik::Unit* hero = run.Game()->Hero();
    ASSERT_NE(hero, nullptr);
    const glm::vec3 start = HeroScenario_LevelStart();
    EXPECT_LT(glm::distance(hero->transform()->Position(), start), 1e-4f)
        << "hero at " << hero->transform()->Position().x << ", " << hero->transform()->Position().z;
}

TEST(HeroScenario, PlayStartsTheHeroAtTheGeneratorsStart) {
    GameRun run;
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Screen<Voltrik::Screens::RootScreen>()->Play();
    HeroScenario_RunUntilLevelReady(run);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_TRUE(run.Game()->Hero()->gameObject()->activeSelf());
    EXPECT_EQ(run.log.Count("[GameManager] Level 1 ready, hero hp 1000/1000"), 1);
    // The in-game screen shows the hero's hit points on its bar, every frame. The level's other
    // units stand aside, so that nothing hits the hero meanwhile.
    for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Level-1")->GetRootGameObjects())
        for (Voltrik::Unit* unit : root->GetComponentsInChildren<Voltrik::Unit>())
            if (unit != run.Game()->Hero()) unit->gameObject()->SetActive(false);
    auto* screen = run.Screen<Voltrik::Screens::GameScreen>();
    auto* bar = screen->gameObject()->AddComponent<Voltrik::UI::Bar>();
    screen->hpBar = bar;
    run.Game()->Hero()->hp = 910.0f;
    run.Frame();
    EXPECT_FLOAT_EQ(screen->HpMaxValue(), 1000.0f);
    EXPECT_FLOAT_EQ(bar->maxValue, 1000.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 910.0f);
    run.Game()->Hero()->hp = 640.0f;
    run.Frame();
    EXPECT_FLOAT_EQ(screen->HpValue(), 640.0f);
    EXPECT_FLOAT_EQ(bar->Value(), 640.0f);
}

TEST(HeroScenario, DeathOpensTheDeathScreenOnceAndRestartMakesANewHero) {
    GameRunOptions options;
    options.play = true;
    GameRun run(options);
    HeroScenario_RunUntilLevelReady(run);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const engine::Ref<Voltrik::Unit> first(run.Game()->Hero());
    first->hp = 0.0f;
    run.Frame(30);
    EXPECT_FALSE(first);
    EXPECT_EQ(run.Game()->Hero(), nullptr);
    EXPECT_THAT(run.History(), ElementsAre("root", "death"));
    EXPECT_TRUE(run.Screen<Voltrik::Screens::DeathScreen>()->gameObject()->activeSelf());
    EXPECT_FALSE(run.Screen<Voltrik::Screens::GameScreen>()->gameObject()->activeSelf());
    EXPECT_EQ(run.log.Count("[GameManager] Hero died on level 1"), 1);
    // The bar keeps its last values with no hero.
    EXPECT_FLOAT_EQ(run.Screen<Voltrik::Screens::GameScreen>()->HpMaxValue(), 1000.0f);

    run.scenes.clear();
    run.Screen<Voltrik::Screens::DeathScreen>()->Restart();
    EXPECT_THAT(run.History(), ElementsAre("root"));
    HeroScenario_RunUntilLevelReady(run);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
    EXPECT_EQ(run.log.Count("[GameManager] Hero died on level 1"), 1);
    EXPECT_EQ(run.log.Count("[GameManager] Level 1 ready, hero hp 1000/1000"), 2);
    EXPECT_EQ(run.CountScene("load Level-1"), 1);
}

TEST(HeroScenario, ExitToTheMenuDissolvesTheHero) {
    GameRunOptions options;
    options.play = true;
    GameRun run(options);
    HeroScenario_RunUntilLevelReady(run);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    run.Screen<Voltrik::Screens::GameScreen>()->Back();
    run.Screen<Voltrik::Screens::PauseScreen>()->ExitToMenu();
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    EXPECT_FALSE(hero);
    EXPECT_FALSE(run.Game()->IsReady());
    EXPECT_THAT(run.History(), ElementsAre("root"));
    // Leaving is no death.
    EXPECT_FALSE(run.log.Contains("Hero died"));
}

// An exit zone in the level beside the hero, as the exit tile carries one; after a frame the hero
// is put inside.
void HeroScenario_PutTheHeroInAnExit(GameRun& run) {
    Voltrik::Unit* hero = run.Game()->Hero();
    const glm::vec3 at = hero->transform()->Position();
    engine::GameObject* zone = engine::GameObject::Create("ExitZone");
    zone->transform()->SetPosition(at + glm::vec3(0.0f, 0.0f, 20.0f));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(glm::vec3(8.0f));
    zone->AddComponent<engine::MeshRenderer>();
    zone->AddComponent<Voltrik::Exit>();
    run.Frame();
    zone->transform()->SetPosition(at);
}

TEST(HeroScenario, HeldInTheExitTheSameHeroGoesOnToTheNextLevel) {
    GameRunOptions options;
    options.play = true;
    options.seed = 4;
    GameRun run(options);
    HeroScenario_RunUntilLevelReady(run);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    const engine::Ref<Voltrik::Unit> hero(run.Game()->Hero());
    hero->hp = 700.0f;
    run.scenes.clear();
    HeroScenario_PutTheHeroInAnExit(run);

    // The charge takes 5 s: not a level change a few frames before, one just after.
    run.Frame(290);
    EXPECT_FALSE(run.OverlayShown());
    EXPECT_TRUE(run.scenes.empty());
    run.Frame(12);
    ASSERT_TRUE(run.OverlayShown()) << "5 s in the exit started no level change";
    EXPECT_FALSE(hero->gameObject()->activeSelf()) << "the hero is hidden while the scenes change";
    // Enemies woken beside the start may have hit it meanwhile; hidden, it takes no more hits.
    const float hp = hero->hp;
    EXPECT_GT(hp, 0.0f);

    HeroScenario_RunUntilLevelReady(run, 2);
    ASSERT_GT(run.RunUntilOverlayHidden(), 0);
    run.Frame(600);
    EXPECT_EQ(run.CountScene("unload Level-1"), 1);
    EXPECT_EQ(run.CountScene("load Level-1"), 1);
    ASSERT_TRUE(hero);
    EXPECT_EQ(run.Game()->Hero(), hero.Get());
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_LE(hero->hp, hp);
    char ready[96];
    std::snprintf(ready, sizeof ready, "[GameManager] Level 2 ready, hero hp %g/1000", static_cast<double>(hp));
    EXPECT_EQ(run.log.Count(ready), 1);
    EXPECT_THAT(run.History(), ElementsAre("root", "game"));
}

}  // namespace
