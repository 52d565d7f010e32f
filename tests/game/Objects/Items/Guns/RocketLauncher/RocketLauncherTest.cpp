// RocketLauncher and RocketSocket: the first ready tube fires, the launcher's own timer is not
// restarted while no tube is ready, the aim (horizontal turn, tubes raised 30 degrees) and its
// reset, and a tube's launch with its effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Quaternion.h"
#include "game/Objects/Projectiles/ProjectileWorld.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketLauncher.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketSocket.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"

namespace VoltrikTest {
namespace {

using Voltrik::Rocket;
using Voltrik::RocketLauncher;
using Voltrik::RocketSocket;
using Voltrik::Unit;

// Runs a launcher with its tubes and checks which tube fires, when, and in what pose.
// MountLauncher builds owner, launcher, hinge and tubes as a chain of parents, so turning the
// launcher swings the tubes sideways and turning the hinge raises them. The launcher and its tubes
// keep separate timers, and a launch needs both to have run out. The tests advance frames and read
// the timers, the rotations and the live rockets; the last one calls a tube directly, without a
// launcher.
class RocketLauncherTest : public ProjectileWorld {
protected:
    // A green owner at `position` carrying a launcher with a hinge and one tube per entry of
    // `tubeReloads`, named "Tube0", "Tube1", ...; the tubes are made before the launcher.
    static RocketLauncher* MountLauncher(const glm::vec3& position, const std::vector<float>& tubeReloads,
                                         bool withRocket = true) {
        Unit* owner = LinkedUnit(position, "green", "Owner");
        engine::GameObject* launcherObject = engine::GameObject::Create("Launcher");
        launcherObject->transform()->SetParent(owner->transform(), false);
        engine::GameObject* hinge = engine::GameObject::Create("Hinge");
        hinge->transform()->SetParent(launcherObject->transform(), false);
        std::vector<engine::Ref<RocketSocket>> tubes;
        for (std::size_t i = 0; i < tubeReloads.size(); ++i) {
            // The index in the name lets the timing test tell from its log which tube fired.
            engine::GameObject* tube = engine::GameObject::Create("Tube" + std::to_string(i));
            tube->transform()->SetParent(hinge->transform(), false);
            tube->transform()->SetLocalPosition({0.3f * static_cast<float>(i), 0.0f, 0.0f});
            auto* socket = tube->AddComponent<RocketSocket>();
            socket->reloadDuration = tubeReloads[i];
            // The launcher tries its tubes in the order of this list, so Tube0 goes first when
            // several are ready.
            tubes.emplace_back(socket);
        }
        auto* launcher = launcherObject->AddComponent<RocketLauncher>();
        launcher->owner = owner;
        launcher->socketsHinge = hinge->transform();
        launcher->sockets = tubes;
        // Only colliders on this layer are scanned, so targets have to be placed on it.
        launcher->layerMask = 1 << VictimLayer;
        if (withRocket) {
            TemplateSettings settings;
            settings.name = "Rocket";
            // Shorter than the 0.125 s frames of the timing test, so rockets expire at once
            // instead of reaching the enemy and ending the run early.
            settings.lifeTime = 0.05f;
            launcher->projectilePrefab = ProjectileTemplate<Rocket>(settings);
        }
        return launcher;
    }
};

TEST_F(RocketLauncherTest, TheFirstReadyTubeFiresAndTheLauncherTimerWaitsForATube) {
    // Frames of 0.125 s; launcher reload 0.25; tubes reload 0.875. Tube0 fires at 0, Tube1 at 2;
    // at 4 and 6 no tube is ready and the launcher's timer stays at 0, so Tube0 fires in the very
    // frame it is ready again (7), and Tube1 two frames later (9).
    RocketLauncher* launcher = MountLauncher({0, 10, 0}, {0.875f, 0.875f});
    launcher->reloadDuration = 0.25f;
    Unit* enemy = LinkedUnit({0, 10, 10}, "red", "Enemy");
    std::vector<std::string> shots;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(1, 0.125f);
        for (const auto& ref : launcher->sockets) {
            const RocketSocket* tube = ref.Get();
            // A tube's timer equals its full duration only in the frame in which it fired, since
            // the next countdown lowers it. Each launch is therefore logged once, and the exact
            // comparison holds because the value is assigned, not computed.
            if (tube->ReloadTime() == tube->reloadDuration)
                shots.push_back(std::to_string(frame) + ":" + tube->gameObject()->GetName());
        }
        // The shot in frame 2 has reloaded by frame 4, where no tube is ready. Had that failed
        // attempt restarted the timer, it would read 0.25 - 0.125 = 0.125 here.
        if (frame == 5) {
            EXPECT_EQ(launcher->ReloadTime(), 0.0f) << "not restarted while no tube is ready";
        }
    }
    // A tube needs 0.875 / 0.125 = 7 frames, so Tube0 returns in frame 0 + 7 and Tube1 in frame 2
    // + 7.
    const std::vector<std::string> expected{"0:Tube0", "2:Tube1", "7:Tube0", "9:Tube1"};
    EXPECT_EQ(shots, expected);
    (void)enemy;
}

TEST_F(RocketLauncherTest, WithATargetItTurnsTowardItRaisesTheTubesAndLaunchesAHomingRocket) {
    RocketLauncher* launcher = MountLauncher({0, 10, 0}, {3.0f});
    launcher->shotImpulse = 4.0f;
    // The enemy is 10 m to the side and 4 m up, so a launcher that also pitched toward it would
    // not have a forward x of 1.
    Unit* enemy = LinkedUnit({10, 14, 0}, "red", "Enemy");
    Frame(1);
    ASSERT_EQ(launcher->Target(), enemy);
    EXPECT_NEAR(launcher->Direction().x, 10.0f, 1e-4f);
    EXPECT_NEAR(launcher->Direction().y, 4.0f, 1e-4f) << "the direction keeps its height";
    const glm::vec3 facing = launcher->transform()->Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f) << "the launcher itself turns horizontally only";
    const glm::vec3 tube = launcher->sockets.front()->transform()->Forward();
    // sin 30 = 0.5 and cos 30 is about 0.866. The raise is the same whatever the height of the
    // target.
    EXPECT_NEAR(tube.y, 0.5f, 1e-4f) << "tubes raised by 30 degrees";
    EXPECT_NEAR(tube.x, std::sqrt(3.0f) / 2.0f, 1e-4f);
    // Aim and launch happen in the same frame, so the rocket already exists after the first one.
    const std::vector<Rocket*> rockets = Live<Rocket>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets.front()->Owner(), launcher->owner.Get());
    EXPECT_EQ(rockets.front()->Target(), enemy);
    EXPECT_FLOAT_EQ(rockets.front()->impulse, 4.0f);
}

// The friend is in range but on the owner's side, and the red unit at 45 m is too far. Launcher
// and hinge start turned, by 40 and -30 degrees, so that the reset of both can be seen.
TEST_F(RocketLauncherTest, WithoutAnEnemyTheTubesAreLoweredAndNothingIsLaunched) {
    RocketLauncher* launcher = MountLauncher({0, 10, 0}, {3.0f, 3.0f});
    LinkedUnit({5, 10, 0}, "green", "Friend");
    LinkedUnit({0, 10, 45}, "red", "Far");
    launcher->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 40, 0));
    launcher->socketsHinge->SetLocalRotation(engine::Quaternion::Euler(-30, 0, 0));
    Frame(10);
    EXPECT_EQ(launcher->Target(), nullptr);
    EXPECT_TRUE(Live<Rocket>().empty());
    EXPECT_NEAR(glm::dot(launcher->transform()->LocalRotation(), engine::Quaternion::Identity()), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::dot(launcher->socketsHinge->LocalRotation(), engine::Quaternion::Identity()), 1.0f, 1e-6f);
}

TEST_F(RocketLauncherTest, ATubeFiresOnlyWhenReadyAndWithATemplate) {
    engine::GameObject* go = engine::GameObject::Create("Tube");
    go->transform()->SetPosition({0, 10, 0});
    auto* tube = go->AddComponent<RocketSocket>();
    auto* exhaust = go->AddComponent<engine::ParticleSystem>();
    exhaust->playOnAwake = false;
    exhaust->Stop();
    tube->SetExhaust(exhaust);
    TemplateSettings settings;
    settings.name = "Rocket";
    const engine::Prefab<Rocket> rocket = ProjectileTemplate<Rocket>(settings);
    // A tube becomes ready in its first frame, so a launch asked for earlier returns null.
    EXPECT_EQ(tube->Fire(nullptr, nullptr, rocket, 1.0f), nullptr) << "not ready before its first frame";
    Frame(1);
    EXPECT_TRUE(tube->isReady);
    // The refused call must leave the tube ready and the exhaust silent. It comes before the real
    // launch, because afterwards these effects could not be told apart.
    EXPECT_EQ(tube->Fire(nullptr, nullptr, engine::Prefab<Rocket>(), 1.0f), nullptr) << "no template";
    EXPECT_TRUE(tube->isReady);
    EXPECT_FALSE(exhaust->isPlaying());
    // Owner and target may both be null; a ready tube and a template are enough.
    Rocket* launched = tube->Fire(nullptr, nullptr, rocket, 1.0f);
    ASSERT_NE(launched, nullptr);
    EXPECT_TRUE(exhaust->isPlaying());
    EXPECT_FALSE(tube->isReady);
    // The tube's own default duration, since this test sets none.
    EXPECT_EQ(tube->ReloadTime(), 3.0f);
    EXPECT_EQ(tube->Fire(nullptr, nullptr, rocket, 1.0f), nullptr) << "reloading";
}

}  // namespace
}  // namespace VoltrikTest
