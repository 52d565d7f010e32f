// The stationary spawner: its timing (tested before counted), the blocked state, death in the
// frame of a spawn, and the modifications every created object receives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/Components/BotWorld.h"
#include "Voltrik/Components/BotEasy.h"
#include "Voltrik/Objects/Units/Spawner/Spawner.h"

namespace VoltrikTest {
namespace {

using Voltrik::Spawner;
using Voltrik::Unit;
using Mod = Voltrik::Spawner::Mod;
using ModType = Voltrik::Spawner::ModType;

// A power of two, so a float holds it exactly and subtracting it four times from 0.125 leaves
// exactly 0. With a step such as 1/30, rounding could move a spawn by one frame.
constexpr float SpawnerTest_Dt = 1.0f / 32.0f;
const engine::Color SpawnerTest_Red{0.9f, 0.1f, 0.1f, 1.0f};
// The emission expected while the spawner is blocked.
const engine::Color SpawnerTest_Black{0.0f, 0.0f, 0.0f, 1.0f};

// Builds spawners and the templates they copy. Both templates log "Spawned.Awake" when a copy
// awakes, so Spawns() counts copies of either kind from the shared call log.
class SpawnerTest : public BotWorld {
protected:
    static constexpr int BlockLayer = 10;

    // A spawner with a spawn collider on BlockLayer (the layer it checks) and one renderer.
    Spawner* MakeSpawner(float period, engine::Prefab<Obj> spawned = {}) {
        // The fields are filled before any frame runs, so the spawner finds them complete when it
        // starts in the first frame.
        engine::GameObject* go = engine::GameObject::Create("Spawner");
        go->layer = BlockLayer;
        go->transform()->SetPosition({2, 0, 3});
        auto* collider = go->AddComponent<engine::SphereCollider>();
        auto* spawner = go->AddComponent<Spawner>();
        // The same collider is the spawn area and one of the object's own colliders, and it lies
        // on the layer being checked. The spawner must therefore not count it as an obstacle, or
        // it would block itself for good.
        spawner->spawnCollider = collider;
        spawner->colliders.push_back(engine::Ref<engine::Collider>(collider));
        spawner->layerMask = 1 << BlockLayer;
        spawner->spawnPeriod = period;
        spawner->color = SpawnerTest_Red;
        spawner->fraction = "red";
        // An empty prefab argument falls back to the plain logging template.
        spawner->spawnedObject = spawned ? spawned : Spawned();
        // The authored grey differs from the red side colour, so a test can tell whether the
        // spawner has painted its renderer.
        renderer_ = AddRenderer(*spawner, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        return spawner;
    }

    // A template of a plain object that logs "Spawned.Awake" once per copy.
    static engine::Prefab<Obj> Spawned() {
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = "Spawned";
        asset->root = engine::GameObject::CreateDetached("Spawned");
        asset->root->AddComponent<Obj>();
        asset->root->AddComponent<engine_test::Recorder>()->tag = "Spawned";
        return engine::Prefab<Obj>(asset);
    }

    // A template of a unit with an easy bot, a renderer and a collider on `layer`.
    static engine::Prefab<Obj> SpawnedBot(int layer = 0) {
        // The layer decides whether a copy gets in the way of its spawner: on BlockLayer it blocks
        // the spawn area, on the default layer 0 it does not.
        auto asset = std::make_shared<engine::PrefabAsset>();
        asset->path = "SpawnedBot";
        asset->root = engine::GameObject::CreateDetached("SpawnedBot");
        asset->root->layer = layer;
        asset->root->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* unit = asset->root->AddComponent<Unit>();
        asset->root->AddComponent<Voltrik::Components::BotEasy>();
        auto child = engine::GameObject::CreateDetached("Look");
        auto* renderer = child->AddComponent<engine::MeshRenderer>();
        // The reference is taken before the child is moved into the root, since the local handle
        // can't be used after the move.
        unit->renderers.push_back(engine::Ref<engine::Renderer>(renderer));
        asset->root->AttachChild(std::move(child));
        // Uses the same tag as the plain template, which lets Spawns() work for both.
        asset->root->AddComponent<engine_test::Recorder>()->tag = "Spawned";
        return engine::Prefab<Obj>(asset);
    }

    // Counts entries in the log, so clearing the log sets the count back to 0.
    static int Spawns() { return engine_test::CountOf("Spawned.Awake"); }

    // Reads the renderer of the spawner made last. MakeSpawner must have run first, because
    // renderer_ is null until then.
    engine::Color Base() { return renderer_->material()->GetColor(Obj::BaseColor()); }
    engine::Color Emission() { return renderer_->material()->GetColor(Obj::EmissionColor()); }

    engine::MeshRenderer* renderer_ = nullptr;
};

// A period and the frames from one spawn to the next. For 0.2 s, 0.2 * 32 = 6.4 frames round up to
// 7, and the frame that finds the timer spent makes 8.
struct SpawnerTest_TimingCase {
    float period;
    int framesApart;  // ceil(period / dt) + 1
};

// Fixes the order inside a frame: the timer is tested first, and a frame that spawns refills it
// without counting. With 0.1 s, frames 1 to 4 bring it to -0.025, frame 5 spawns and refills, and
// frame 10 spawns again. Counting in the spawning frame as well would move the second spawn to
// frame 9.
TEST_F(SpawnerTest, SpawnsWhenItsTimerIsFoundAtOrBelowZeroBeforeCountingIt) {
    const SpawnerTest_TimingCase cases[] = {
        {0.1f, 5},    // 3.2 frames of time: 4 to cover, plus the frame that finds it spent
        {0.125f, 5},  // exactly 4 frames: the fourth leaves it at 0, the fifth spawns
        {0.2f, 8},
        {0.0f, 1},    // every frame
    };
    for (const SpawnerTest_TimingCase& c : cases) {
        SCOPED_TRACE(c.period);
        engine_test::CallLog().clear();
        Spawner* spawner = MakeSpawner(c.period);
        std::vector<int> spawnFrames;
        // Frames are numbered from 1 and cover three periods, so the last expected spawn falls in
        // the last frame of the loop.
        for (int frame = 1; frame <= 3 * c.framesApart; ++frame) {
            const int before = Spawns();
            Frame(1, SpawnerTest_Dt);
            if (Spawns() > before) spawnFrames.push_back(frame);
        }
        EXPECT_EQ(spawnFrames, (std::vector<int>{c.framesApart, 2 * c.framesApart, 3 * c.framesApart}));
        engine::Object::Destroy(spawner->gameObject());
        // Copies are removed at once because the loop looks the name up again on every turn; a
        // copy that could still be found would keep it running for ever.
        for (engine::GameObject* go = engine::GameObject::Find("Spawned(Clone)"); go;
             go = engine::GameObject::Find("Spawned(Clone)")) {
            engine::Object::DestroyImmediate(go);
        }
        Frame(1, SpawnerTest_Dt);
    }
}

// The first frame both starts the spawner and counts once, so a 0.5 s timer ends it at 0.5 -
// 0.03125 = 0.46875.
TEST_F(SpawnerTest, StartsInItsOwnColourWithAFullTimer) {
    Spawner* spawner = MakeSpawner(0.5f);
    // Differs from the side colour and from the authored grey, so starting in the wrong colour
    // can't pass unnoticed.
    spawner->disabledColor = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
    Frame(1, SpawnerTest_Dt);
    EXPECT_EQ(Base(), SpawnerTest_Red);
    EXPECT_EQ(Emission(), SpawnerTest_Red);
    EXPECT_FLOAT_EQ(spawner->spawnTimer, 0.5f - SpawnerTest_Dt);
    EXPECT_FALSE(spawner->occupied);
    EXPECT_TRUE(spawner->spawnCollider->enabled());
}

// Time spent blocked must not count toward the period, so the nine frames to a spawn are made up
// of free frames alone.
TEST_F(SpawnerTest, ABlockedSpawnAreaGreysTheSpawnerAndFreezesItsTimer) {
    Spawner* spawner = MakeSpawner(0.25f);  // 8 frames to cover, the ninth spawns
    spawner->disabledColor = engine::Color(0.8f, 0.8f, 0.8f, 0.5f);
    Frame(3, SpawnerTest_Dt);
    // Three frames have been counted, leaving 0.25 - 3 * 0.03125 = 0.15625.
    const float timer = spawner->spawnTimer;

    // Something of the checked layer stands in the area: its own spawn collider never counts.
    engine::SphereCollider* blocker = Sphere({2.8f, 0, 3}, 0.3f, "Blocker", false, BlockLayer);
    // Twenty frames are more than twice the nine that a free spawner needs, so a timer that kept
    // running would have spawned by now.
    Frame(20, SpawnerTest_Dt);
    EXPECT_TRUE(spawner->occupied);
    EXPECT_FALSE(spawner->spawnCollider->enabled());
    EXPECT_EQ(Base(), engine::Color(0.8f, 0.8f, 0.8f, 0.5f));
    EXPECT_EQ(Emission(), SpawnerTest_Black);
    // Compared exactly, because a frozen timer is not written to by even the smallest step.
    EXPECT_EQ(spawner->spawnTimer, timer);
    EXPECT_EQ(Spawns(), 0);

    // It leaves: the colour comes back and the timer goes on where it stopped.
    engine::Object::Destroy(blocker->gameObject());
    // One frame is enough to notice the free area, restore the colours and count again, which
    // takes the timer down to 0.125.
    Frame(1, SpawnerTest_Dt);
    EXPECT_FALSE(spawner->occupied);
    EXPECT_TRUE(spawner->spawnCollider->enabled());
    EXPECT_EQ(Base(), SpawnerTest_Red);
    EXPECT_EQ(Emission(), SpawnerTest_Red);
    EXPECT_FLOAT_EQ(spawner->spawnTimer, timer - SpawnerTest_Dt);
    // Four more frames take the timer from 0.125 to exactly 0. That makes eight free frames, 3
    // before the block and 5 after it, and still no spawn.
    Frame(4, SpawnerTest_Dt);
    EXPECT_EQ(Spawns(), 0);
    Frame(1, SpawnerTest_Dt);  // the ninth free frame
    EXPECT_EQ(Spawns(), 1);
}

// With a period of 0 the spawner is ready in every frame, so the copy standing in the spawn area
// is what holds it back.
TEST_F(SpawnerTest, ASpawnedObjectOnTheCheckedLayerBlocksUntilItMovesAway) {
    Spawner* spawner = MakeSpawner(0.0f, SpawnedBot(BlockLayer));
    Frame(1, SpawnerTest_Dt);
    ASSERT_EQ(Spawns(), 1);
    // An unblocked spawner would have made three more copies here.
    Frame(3, SpawnerTest_Dt);
    EXPECT_EQ(Spawns(), 1);
    EXPECT_TRUE(spawner->occupied);

    engine::GameObject* spawned = engine::GameObject::Find("SpawnedBot(Clone)");
    ASSERT_NE(spawned, nullptr);
    // Eight units along x from the spawner, well clear of the spawn area. The next frame both sees
    // it free and spawns, as the timer is already at 0.
    spawned->transform()->SetPosition({10, 0, 3});
    Frame(1, SpawnerTest_Dt);
    EXPECT_EQ(Spawns(), 2);
}

// Death does not cancel a spawn that is due in the same frame: the copy appears and outlives its
// spawner.
TEST_F(SpawnerTest, AKilledSpawnerStillSpawnsInTheFrameItsTimerExpires) {
    Spawner* spawner = MakeSpawner(0.1f);
    const engine::Ref<Spawner> ref(spawner);
    Frame(4, SpawnerTest_Dt);  // the timer is spent; the fifth frame spawns
    // The timer stands at 0.1 - 0.125 = -0.025. Setting the hit points to 0 now makes the death
    // and the spent timer meet in the next frame.
    ASSERT_LE(spawner->spawnTimer, 0.0f);
    spawner->hp = 0.0f;
    Frame(1, SpawnerTest_Dt);
    EXPECT_EQ(Spawns(), 1);
    EXPECT_TRUE(ref.IsDead());
    engine::GameObject* spawned = engine::GameObject::Find("Spawned(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform()->Position(), glm::vec3(2, 0, 3));
}

// The values are read after the frame that made the copy and before the one in which it starts, so
// its start already works with the side, colour and mods it was given.
TEST_F(SpawnerTest, CreatedObjectsTakeItsSideColourAndModsBeforeTheyStart) {
    Spawner* spawner = MakeSpawner(0.0f, SpawnedBot());
    // A quarter turn about y takes the forward axis from +z to +x, and the copy must take over
    // this rotation. The dot product with +x is 1 when the two directions agree.
    spawner->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    spawner->mods = {{ModType::Hp, 55.0f}, {ModType::ScanRange, 12.0f}, {ModType::Speed, 4.5f}};
    Frame(1, SpawnerTest_Dt);
    engine::GameObject* spawned = engine::GameObject::Find("SpawnedBot(Clone)");
    ASSERT_NE(spawned, nullptr);
    auto* unit = spawned->GetComponent<Unit>();
    EXPECT_EQ(unit->fraction, "red");
    EXPECT_EQ(unit->color, SpawnerTest_Red);
    EXPECT_FLOAT_EQ(unit->hp, 55.0f);
    EXPECT_FLOAT_EQ(unit->baseSpeed, 4.5f);
    EXPECT_FLOAT_EQ(spawned->GetComponent<Voltrik::Components::BotEasy>()->scanRange, 12.0f);
    EXPECT_NEAR(glm::dot(spawned->transform()->Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
    Frame(1, SpawnerTest_Dt);  // its start applies the colour it was given
    engine::Renderer* look = unit->renderers[0].Get();
    EXPECT_EQ(look->material()->GetColor(Obj::EmissionColor()), SpawnerTest_Red);
}

// ---- the modification itself ----------------------------------------------------------------

struct SpawnerTest_ModCase {
    const char* name;
    std::vector<Mod> mods;
    // When false the object is a Spawner, which is a Unit by inheritance but does not take the Hp
    // and Speed mods.
    bool exactUnit;  // a Unit, not a Spawner
    bool withBot;
    // The state expected after Modify. The object begins with 80 hit points out of a base of 100,
    // speed 3, ranges of 30 and a scan number of 20, so a row repeats these numbers where no mod
    // applies.
    float hp, baseHp, speed, scanRange, shotRange;
    int scanNumber;
};

// Side and colour are set on every object, while a mod takes effect just where its target exists.
// For a Spawner with a bot, Hp and Speed are skipped but ScanRange still reaches the bot.
TEST_F(SpawnerTest, ModsSetTheirFieldInOrderWhereTheObjectHasIt) {
    const SpawnerTest_ModCase cases[] = {
        {"every type on a unit with a bot",
         {{ModType::Hp, 50}, {ModType::Speed, 7}, {ModType::ScanRange, 40}, {ModType::ScanNumber, 3.9f},
          {ModType::ShotRange, 12}},
         true, true, 50, 50, 7, 40, 12, 3},
        {"the last of two Hp mods wins, both hit point fields take it",
         {{ModType::Hp, 50}, {ModType::Hp, 20}}, true, true, 20, 20, 3, 30, 30, 20},
        {"a scan number is truncated toward zero", {{ModType::ScanNumber, -2.7f}}, true, true, 80, 100, 3, 30, 30, -2},
        {"values are set, not added", {{ModType::Speed, 0}}, true, true, 80, 100, 0, 30, 30, 20},
        {"bot mods skip an object without a bot",
         {{ModType::ScanRange, 40}, {ModType::ShotRange, 1}, {ModType::Hp, 10}}, true, false, 10, 10, 3, 30, 30, 20},
        {"unit mods skip a subclass of Unit", {{ModType::Hp, 5}, {ModType::Speed, 9}, {ModType::ScanRange, 40}}, false,
         true, 80, 100, 3, 40, 30, 20},
    };
    for (const SpawnerTest_ModCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create("Made");
        Unit* unit = c.exactUnit ? go->AddComponent<Unit>() : go->AddComponent<Spawner>();
        // Different from the base of 100, so a row without an Hp mod shows that Modify leaves both
        // fields alone, and a row with one shows that it writes both.
        unit->hp = 80.0f;
        auto* bot = c.withBot ? go->AddComponent<Voltrik::Components::BotEasy>() : nullptr;
        // Called directly with no frame run, so no start or update can change the values before
        // they are checked.
        Spawner::Modify(*unit, "blue", SpawnerTest_Red, c.mods);
        EXPECT_EQ(unit->fraction, "blue");
        EXPECT_EQ(unit->color, SpawnerTest_Red);
        EXPECT_FLOAT_EQ(unit->hp, c.hp);
        EXPECT_FLOAT_EQ(unit->baseHp, c.baseHp);
        EXPECT_FLOAT_EQ(unit->baseSpeed, c.speed);
        // Without a bot the scan and shot numbers in the row have nothing to be compared with.
        if (bot) {
            EXPECT_FLOAT_EQ(bot->scanRange, c.scanRange);
            EXPECT_FLOAT_EQ(bot->shotRange, c.shotRange);
            EXPECT_EQ(bot->scanNumber, c.scanNumber);
        }
        engine::Object::DestroyImmediate(go);
    }
}

// Modify does not undo its work when it throws: the side, the colour and the Hp mod before the bad
// one stay, and the Speed mod after it is never reached, so the speed remains 3.
TEST_F(SpawnerTest, AnUnknownModTypeFailsAfterTheSideAndTheEarlierMods) {
    engine::GameObject* go = engine::GameObject::Create("Made");
    Unit* unit = go->AddComponent<Unit>();
    const std::vector<Mod> mods = {{ModType::Hp, 30}, {static_cast<ModType>(7), 1}, {ModType::Speed, 9}};
    try {
        Spawner::Modify(*unit, "blue", SpawnerTest_Red, mods);
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(),
                     "Specified argument was out of the range of valid values. (Parameter 'type')\nActual value was 7.");
    }
    EXPECT_EQ(unit->fraction, "blue");
    EXPECT_EQ(unit->color, SpawnerTest_Red);
    EXPECT_FLOAT_EQ(unit->hp, 30.0f);
    EXPECT_FLOAT_EQ(unit->baseSpeed, 3.0f);
}

// The timer has to be refilled even though the mod throws. Otherwise it would stay spent, and from
// frame 5 on every frame would spawn and log again.
TEST_F(SpawnerTest, AFailingModIsLoggedAndTheSpawnerKeepsItsPace) {
    engine_test::LogCapture log;
    Spawner* spawner = MakeSpawner(0.1f);
    spawner->mods = {{static_cast<ModType>(-1), 0}};
    Frame(10, SpawnerTest_Dt);
    // The copies are counted although their mods fail, since they awake before the error is
    // raised. One error is logged for each of the two.
    EXPECT_EQ(Spawns(), 2);  // frames 5 and 10, not every frame after the first
    const std::vector<std::string> errors = log.OfType(engine::LogType::Exception);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Actual value was -1."), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace VoltrikTest
