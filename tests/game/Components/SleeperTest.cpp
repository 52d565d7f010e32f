// Sleeping: what Sleep freezes and switches off, what Wakeup restores, and that only a waker's
// trigger switches it. Starting asleep in a running level is covered with the game manager.
#include <gtest/gtest.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Components/Waker.h"

namespace VoltrikTest {
namespace {

using engine::RigidbodyConstraints;
using Voltrik::Components::Sleeper;

constexpr RigidbodyConstraints SleeperTest_Authored =
    RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;

class SleeperTest : public UnitWorld {
protected:
    void SetUp() override {
        UnitWorld::SetUp();
        engine::ContentLoader::ClearCaches();
    }

    // The "World/Sleepy" template at `position`: a body frozen about x and z, a trigger of radius
    // 2, a socket switched off and a child "Flame" deactivated while asleep. No game manager
    // exists, so it starts awake.
    Sleeper* MakeSleepy(const glm::vec3& position = {0, 0, 0}) {
        const engine::Prefab<Sleeper> sleepy(engine::ContentLoader::LoadPrefab("World/Sleepy"));
        Sleeper* sleeper = engine::Instantiate(sleepy, position, glm::quat(1, 0, 0, 0));
        Steps(1);
        return sleeper;
    }

    // A kinematic body with a trigger sphere of radius 1 far away, a waker unless `waker` is false.
    static engine::Rigidbody* MakeVisitor(const std::string& name, bool waker) {
        engine::SphereCollider* sphere = Sphere({100, 0, 0}, 1.0f, name, true);
        if (waker) sphere->gameObject()->AddComponent<Voltrik::Components::Waker>();
        auto* body = sphere->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        return body;
    }

    static bool GunEnabled(const Sleeper& sleeper) {
        return sleeper.gameObject()->GetComponent<Voltrik::Components::ItemSocket>()->enabled();
    }
    static bool FlameActive(const Sleeper& sleeper) {
        return sleeper.transform()->Find("Flame")->gameObject()->activeSelf();
    }
};

TEST_F(SleeperTest, SleepFreezesAndSwitchesOffAndWakeupRestoresWhatTheFirstSleepFound) {
    Sleeper* sleeper = MakeSleepy();
    engine::Rigidbody* body = sleeper->rigidBody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(sleeper->IsAsleep());
    EXPECT_EQ(body->constraints(), SleeperTest_Authored);

    sleeper->Sleep();
    EXPECT_TRUE(sleeper->IsAsleep());
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(sleeper->constraints, SleeperTest_Authored);
    EXPECT_FALSE(GunEnabled(*sleeper));
    EXPECT_FALSE(FlameActive(*sleeper));

    // Asleep twice (two waker pairs ending): the frozen state is not taken for the body's own.
    sleeper->Sleep();
    EXPECT_EQ(sleeper->constraints, SleeperTest_Authored);

    sleeper->Wakeup();
    EXPECT_FALSE(sleeper->IsAsleep());
    EXPECT_EQ(body->constraints(), SleeperTest_Authored);
    EXPECT_TRUE(GunEnabled(*sleeper));
    EXPECT_TRUE(FlameActive(*sleeper));
}

TEST_F(SleeperTest, AWakeupBeforeAnySleepRestoresNoConstraints) {
    Sleeper* sleeper = MakeSleepy();
    sleeper->Wakeup();
    EXPECT_EQ(sleeper->rigidBody->constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(GunEnabled(*sleeper));
}

TEST_F(SleeperTest, OnlyAWakersTriggerWakesItAndItsLeavingPutsItToSleep) {
    Sleeper* sleeper = MakeSleepy();
    sleeper->Sleep();
    engine::Rigidbody* stranger = MakeVisitor("Stranger", false);
    engine::Rigidbody* waker = MakeVisitor("HeroWaker", true);
    Steps(1);

    stranger->transform()->SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_TRUE(sleeper->IsAsleep()) << "a collider without a Waker wakes nothing";

    waker->transform()->SetPosition({-0.5f, 0, 0});
    Steps(2);
    EXPECT_FALSE(sleeper->IsAsleep());
    EXPECT_EQ(sleeper->rigidBody->constraints(), SleeperTest_Authored);
    EXPECT_TRUE(FlameActive(*sleeper));

    stranger->transform()->SetPosition({100, 0, 0});
    Steps(2);
    EXPECT_FALSE(sleeper->IsAsleep()) << "a stranger leaving puts nothing to sleep";

    waker->transform()->SetPosition({-100, 0, 0});
    Steps(2);
    EXPECT_TRUE(sleeper->IsAsleep());
    EXPECT_EQ(sleeper->rigidBody->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(GunEnabled(*sleeper));
}

}  // namespace
}  // namespace VoltrikTest
