// The carried spawner: one unit per reload at its muzzle, in its owner's side and colour, with
// its mods applied.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Instantiate.h"
#include "game/Components/BotWorld.h"
#include "Voltrik/Components/BotEasy.h"
#include "Voltrik/Components/MobileSpawner.h"

namespace VoltrikTest {
namespace {

using Voltrik::Unit;
using Voltrik::Components::MobileSpawner;
using ModType = Voltrik::Spawner::ModType;

constexpr float MobileSpawnerTest_Dt = 1.0f / 32.0f;

class MobileSpawnerTest : public BotWorld {
protected:
    // A template of a unit with an easy bot that logs "Made.Awake" once per copy.
    static engine::Prefab<Unit> Made() {
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = "Made";
        asset->root = engine::GameObject::CreateDetached("Made");
        asset->root->AddComponent<Unit>();
        asset->root->AddComponent<Voltrik::Components::BotEasy>();
        asset->root->AddComponent<engine_test::Recorder>()->tag = "Made";
        return engine::Prefab<Unit>(asset);
    }

    // The hero carrying a spawner whose muzzle stands 2 ahead of it.
    MobileSpawner* Carried(Unit& carrier) {
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->transform()->SetParent(carrier.transform(), false);
        auto* spawner = go->AddComponent<MobileSpawner>();
        spawner->owner = &carrier;
        spawner->unitPrefab = Made();
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        muzzle->transform()->SetLocalPosition({0, 0, 2});
        spawner->socket = muzzle->transform();
        return spawner;
    }

    static int Made_() { return engine_test::CountOf("Made.Awake"); }
};

TEST_F(MobileSpawnerTest, TheHerosSpawnerMakesGreenUnitsAtItsMuzzle) {
    Unit* hero = MakeFighter({1, 0, 1}, "Hero", "green");
    hero->color = engine::Color(0.1f, 0.8f, 0.2f, 1.0f);
    hero->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    MobileSpawner* spawner = Carried(*hero);
    spawner->mods = {{ModType::Speed, 6}, {ModType::ShotRange, 4}};
    spawner->Use();
    spawner->Use();  // the same frame: still reloading
    ASSERT_EQ(Made_(), 1);
    engine::GameObject* made = engine::GameObject::Find("Made(Clone)");
    ASSERT_NE(made, nullptr);
    const glm::vec3 p = made->transform()->Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    EXPECT_NEAR(made->transform()->Forward().x, 1.0f, 1e-5f);
    auto* unit = made->GetComponent<Unit>();
    EXPECT_EQ(unit->fraction, "green");
    EXPECT_EQ(unit->color, hero->color);
    EXPECT_FLOAT_EQ(unit->baseSpeed, 6.0f);
    EXPECT_FLOAT_EQ(made->GetComponent<Voltrik::Components::BotEasy>()->shotRange, 4.0f);
    EXPECT_FLOAT_EQ(spawner->ReloadTime(), 2.0f);
}

// Used every frame with frames of 1/32 s and a reload of 0.25 s: the timer is counted down by
// each frame (8 frames to 0), then the next use fires again.
TEST_F(MobileSpawnerTest, UsedEveryFrameItSpawnsOncePerReload) {
    Unit* hero = MakeFighter({0, 0, 0}, "Hero", "green");
    MobileSpawner* spawner = Carried(*hero);
    spawner->reloadDuration = 0.25f;
    std::vector<int> frames;
    for (int frame = 1; frame <= 20; ++frame) {
        const int before = Made_();
        spawner->Use();
        if (Made_() > before) frames.push_back(frame);
        Frame(1, MobileSpawnerTest_Dt);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 9, 17}));
}

TEST_F(MobileSpawnerTest, ACountdownBelowZeroAllowsUseAndIsThenClearedToZero) {
    Unit* hero = MakeFighter({0, 0, 0}, "Hero", "green");
    MobileSpawner* spawner = Carried(*hero);
    spawner->reloadDuration = 0.1f;
    spawner->Use();
    Frame(4, MobileSpawnerTest_Dt);  // 0.1 - 4/32 < 0
    EXPECT_LT(spawner->ReloadTime(), 0.0f);
    Frame(1, MobileSpawnerTest_Dt);
    EXPECT_EQ(spawner->ReloadTime(), 0.0f);
    spawner->Use();
    EXPECT_EQ(Made_(), 2);
}

TEST_F(MobileSpawnerTest, WithoutATemplateOrAnOwnerItMakesNothing) {
    Unit* hero = MakeFighter({0, 0, 0}, "Hero", "green");
    MobileSpawner* empty = Carried(*hero);
    empty->unitPrefab = {};
    empty->Use();
    MobileSpawner* ownerless = Carried(*hero);
    ownerless->owner = nullptr;
    ownerless->Use();
    EXPECT_EQ(Made_(), 0);
    EXPECT_EQ(ownerless->ReloadTime(), 0.0f);
}

}  // namespace
}  // namespace VoltrikTest
