// The autopilot: it fights like a medium bot, and otherwise takes the hero across a generated
// level to the exit tile on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Components/BotWorld.h"
#include "Voltrik/Components/Autopilot.h"
#include "Voltrik/Components/Hover.h"
#include "Voltrik/Locations/Level1Generator.h"

namespace VoltrikTest {
namespace {

using Voltrik::Unit;
using Voltrik::Components::Autopilot;

class AutopilotTest : public BotWorld {
protected:
    // The layers the shipped tiles stand on.
    static constexpr int ShippedGroundMask = 1 << 8;

    void TearDown() override {
        BotWorld::TearDown();
        engine::ContentLoader::ClearCaches();
    }

    // A hovering hero on UnitLayer: four hover points over `ground`, with gravity.
    static Unit* Hero(const glm::vec3& position, int ground = 1) {
        Unit* hero = MakeFighter(position, "Hero", "green", true);
        hero->rigidBody->SetUseGravity(true);
        hero->rigidBody->SetMass(20.0f);
        hero->baseSpeed = 5.0f;
        for (const glm::vec3& p : {glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1), glm::vec3(1, 0, -1), glm::vec3(-1, 0, -1)}) {
            auto* hover = hero->gameObject()->AddComponent<Voltrik::Components::Hover>();
            hover->rigidBody = hero->rigidBody;
            hover->layerMask = ground;
            hover->position = p;
            hover->strength = 400.0f;
            hover->dampening = 1000.0f;
        }
        return hero;
    }
};

TEST_F(AutopilotTest, InAFightItIsAMediumBot) {
    Ground(-0.5f, {40, 1, 40});
    Unit* hero = MakeFighter({0, 0, 0}, "Hero", "green");
    auto* pilot = hero->gameObject()->AddComponent<Autopilot>();
    pilot->shotRange = 20.0f;
    pilot->SetDestination({0, 0, -30}, {-40, -5, -40}, {40, 5, 40});
    const auto* gun = AddListedSocket(*hero, "Gun", true, true);
    const auto* launcher = AddListedSocket(*hero, "Launcher", false, false);
    Unit* enemy = MakeFighter({0, 0, 10}, "Enemy", "red");
    Frame();
    EXPECT_EQ(pilot->Target(), enemy);
    EXPECT_EQ(static_cast<CountingItem*>(gun->item.Get())->uses, 1);
    EXPECT_EQ(static_cast<CountingItem*>(launcher->item.Get())->uses, 1);
    // Closer than 0.8 of its shot range it backs off along its own axis, not toward the exit.
    EXPECT_NEAR(glm::dot(hero->moveDirection, glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

// Backing off from a close enemy, as a medium bot does, but never over the platform's edge.
TEST_F(AutopilotTest, AFightsMoveStopsAtALedge) {
    struct Case {
        float z;
        glm::vec3 move;
    };
    const Case cases[] = {{-2.0f, {0, 0, -1}}, {-4.6f, {0, 0, 0}}};
    Ground(0.0f, {10, 1, 10});  // from -5 to 5
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        Unit* hero = MakeFighter({0, 0.5f, c.z}, "Hero", "green");
        auto* pilot = hero->gameObject()->AddComponent<Autopilot>();
        pilot->SetDestination({0, 0, 20}, {-10, -2, -10}, {10, 4, 10});
        Unit* enemy = MakeFighter({0, 0.5f, 3}, "Enemy", "red");
        Frame();
        ASSERT_EQ(pilot->Target(), enemy);
        EXPECT_EQ(hero->moveDirection, c.move);
        engine::Object::Destroy(hero->gameObject());
        engine::Object::Destroy(enemy->gameObject());
        Frame();
    }
}

TEST_F(AutopilotTest, WithoutADestinationOrAnEnemyItStandsStill) {
    Unit* hero = MakeFighter({0, 0, 0}, "Hero", "green");
    auto* pilot = hero->gameObject()->AddComponent<Autopilot>();
    pilot->Init(nullptr);
    hero->moveDirection = {1, 0, 0};
    Frame();
    EXPECT_FALSE(pilot->HasDestination());
    EXPECT_EQ(hero->moveDirection, glm::vec3(0.0f));
}

// A wall raised after the way was planned: the hero runs into it, stands, and plans round it.
TEST_F(AutopilotTest, WhenStuckItPlansAnotherWay) {
    Ground(0.0f, {60, 1, 60});
    Unit* hero = Hero({0, 3, -12});
    auto* pilot = hero->gameObject()->AddComponent<Autopilot>();
    pilot->SetDestination({0, 0, 12}, {-20, -2, -20}, {20, 6, 20});
    Frame(30);
    ASSERT_EQ(pilot->Plans(), 1);
    engine::BoxCollider* wall = Ground(8.0f, {8, 8, 1}, "Wall");
    wall->transform()->SetPosition({0, 4, 0});
    int frames = 0;
    while (!pilot->Arrived() && frames < 30 * 60) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(pilot->Arrived());
    EXPECT_GT(pilot->Plans(), 1);
}

// The shipped level at its authored size: the hero starts on the start tile and must reach the
// exit tile, with no enemy about, within two simulated minutes (it takes under ten seconds).
TEST_F(AutopilotTest, TakesTheHeroToTheExitOfAGeneratedLevel) {
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::SceneManager::LoadScene("Level-1");
        engine::GameObject* level = engine::GameObject::Find("Level");
        ASSERT_NE(level, nullptr);
        auto* generator = level->GetComponent<Voltrik::Locations::Level1Generator>();
        generator->locationSize = {12, 2, 12};
        engine::Random::InitState(seed);
        generator->GenerateNow();
        // No enemy about: the units the enemy tiles brought go before they start.
        for (engine::GameObject* root : engine::SceneManager::GetSceneByName("Level-1")->GetRootGameObjects())
            for (Unit* unit : root->GetComponentsInChildren<Unit>(true)) engine::Object::Destroy(unit->gameObject());
        Frame();  // the tiles' colliders join the world

        Unit* hero = Hero(generator->GetStartPosition() + glm::vec3(0, 3, 0), ShippedGroundMask);
        auto* pilot = hero->gameObject()->AddComponent<Autopilot>();
        pilot->Init(generator);
        ASSERT_TRUE(pilot->HasDestination());
        const glm::vec3 exit = generator->CellCenter(generator->ExitCell());
        const engine::Ref<Autopilot> alive(pilot);
        int frames = 0;
        const int limit = 120 * 60;
        while (alive && !pilot->Arrived() && frames < limit) {
            Frame();
            ++frames;
        }
        ASSERT_TRUE(alive) << "the hero is gone";
        const glm::vec3 p = hero->transform()->Position();
        EXPECT_TRUE(pilot->Arrived()) << "stopped at " << p.x << ", " << p.z << " for the exit at " << exit.x << ", "
                                      << exit.z << " after " << pilot->Plans() << " plans";
        EXPECT_LE(glm::length(glm::vec2(p.x - exit.x, p.z - exit.z)), pilot->arrivalRadius + 0.1f);
        engine::Object::Destroy(hero->gameObject());
        engine::SceneManager::UnloadSceneImmediate(engine::SceneManager::GetSceneByName("Level-1"));
        Frame();
    }
}

}  // namespace
}  // namespace VoltrikTest
