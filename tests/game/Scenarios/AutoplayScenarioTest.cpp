// --autoplay through the whole game: the hero gets the autopilot in place of the player's
// controller and takes itself to the generated level's exit.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/Scenarios/GameRun.h"
#include "Voltrik/Components/Autopilot.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Locations/Level1Generator.h"

using VoltrikTest::GameRun;
using VoltrikTest::GameRunOptions;

namespace {

// Goes from the loaded level scene through its root object to the generator. A missing step or a
// generator of another type gives null, so callers check the result.
Voltrik::Locations::Level1Generator* AutoplayScenario_Generator() {
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level-1");
    engine::GameObject* object = level ? level->FindRootObject("SceneData") : nullptr;
    auto* data = object ? object->GetComponent<Voltrik::Components::SceneData>() : nullptr;
    return data ? dynamic_cast<Voltrik::Locations::Level1Generator*>(data->locationGenerator.Get()) : nullptr;
}

TEST(AutoplayScenario, TheAutopilotTakesTheHeroToTheExit) {
    GameRunOptions options;
    options.play = true;
    options.autoplay = true;
    GameRun run(options);
    // Hero and level are looked up only once the game is ready; the cap of 1200 frames is 20 s at
    // 60 a second.
    ASSERT_GT(run.RunUntil([&run] { return run.Game()->IsReady(); }, 1200), 0);
    Voltrik::Unit* hero = run.Game()->Hero();
    ASSERT_NE(hero, nullptr);
    // Looked up by base class, so a second controller of another kind would raise the count to 2.
    const auto controllers = hero->gameObject()->GetComponents<Voltrik::Components::Controller>();
    ASSERT_EQ(controllers.size(), 1u) << "the template's controller is gone, and no input controller came";
    auto* pilot = dynamic_cast<Voltrik::Components::Autopilot*>(controllers[0]);
    ASSERT_NE(pilot, nullptr);
    Voltrik::Locations::Level1Generator* generator = AutoplayScenario_Generator();
    ASSERT_NE(generator, nullptr);
    const glm::vec3 exit = generator->CellCenter(generator->ExitCell());
    ASSERT_TRUE(pilot->HasDestination());
    EXPECT_EQ(pilot->Destination(), exit);

    // The Ref turns false when the autopilot is destroyed. Death therefore ends the wait early and
    // passes its check, and the assertion after it tells death from arrival.
    const engine::Ref<Voltrik::Components::Autopilot> alive(pilot);
    EXPECT_GT(run.RunUntil([&alive] { return !alive || alive->Arrived(); }, 60 * 60), 0)
        << "not at the exit within a minute";
    ASSERT_TRUE(alive) << "the hero died on the way";
    // The raw hero pointer is read only after that assertion. Height is left out: only x and z
    // count towards the distance.
    const glm::vec3 p = hero->transform()->Position();
    EXPECT_LE(glm::length(glm::vec2(p.x - exit.x, p.z - exit.z)), pilot->arrivalRadius + 0.1f);
}

}  // namespace
