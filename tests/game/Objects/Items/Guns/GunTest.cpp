// Gun: fires one projectile per Use when reloaded, at the muzzle, with its owner and impulse;
// the reload counts down once per frame; flame and shot sound go with each shot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "game/Objects/Projectiles/ProjectileWorld.h"

namespace VoltrikTest {
namespace {

using Voltrik::Gun;
using Voltrik::Projectile;
using Voltrik::Unit;

// Fires a gun through Use and judges the result by the projectiles that Live() returns and by the
// reload timer. A typical test mounts the gun on a unit, runs one frame so that it starts, then
// calls Use and checks before time moves on. Use starts the timer and Frame runs it down, so the
// order of these two calls decides in which frame a shot falls. The sound test also changes the
// audio driver and its counters, which are static, so TearDown resets them along with the clip and
// content caches.
class GunTest : public ProjectileWorld {
protected:
    void TearDown() override {
        ProjectileWorld::TearDown();
        engine::AudioClip::ClearCache();
        engine::ContentLoader::ClearCaches();
        engine::AudioDevice::Shutdown();
        engine::AudioDevice::SetPreferredDriver("");
        engine::AudioDevice::ResetCounters();
    }
};

// The gun is used right after every frame; a frame counts the reload down first.
struct GunTest_ReloadCase {
    const char* name;
    float reloadDuration;
    float frameSeconds;
    int frames;
    // Loop indexes, from 0, at which Use added a projectile.
    std::vector<int> shotFrames;
};

// A shot sets the timer to the reload duration and later frames subtract from it. With 0.3 and
// frames of 0.125 the timer reads 0.175, 0.05, then -0.075, so the gun is ready again at index 3.
// With 0.05 and frames of 0.015625 it still holds 0.003125 after three frames, so the next shot
// comes at index 4.
TEST_F(GunTest, AGunUsedEveryFrameFiresEveryReloadDurationPlusAtMostOneFrame) {
    const GunTest_ReloadCase cases[] = {
        {"a whole number of frames", 0.5f, 0.125f, 12, {0, 4, 8}},
        {"a reload that ends within a frame waits for its end", 0.3f, 0.125f, 10, {0, 3, 6, 9}},
        {"no reload fires every frame", 0.0f, 0.125f, 4, {0, 1, 2, 3}},
        {"a reload longer than a frame at 60 fps", 0.05f, 0.015625f, 9, {0, 4, 8}},
    };
    for (const GunTest_ReloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = MakeUnit({0, 10, 0});
        TemplateSettings settings;
        // Far longer than the longest run, 12 * 0.125 = 1.5 s, so no shot expires while the case
        // runs.
        settings.lifeTime = 100.0f;
        Gun* gun = MountGun(*unit, ProjectileTemplate(settings), {0, 0, 2});
        gun->SetReloadDuration(c.reloadDuration);
        Frame(1, c.frameSeconds);  // Start
        std::vector<int> shots;
        for (int i = 0; i < c.frames; ++i) {
            // Counted right before and after Use with no frame between, so only this call can
            // raise the number.
            const std::size_t before = Live().size();
            gun->Use();
            if (Live().size() > before) shots.push_back(i);
            Frame(1, c.frameSeconds);
        }
        EXPECT_EQ(shots, c.shotFrames);
        for (Projectile* p : Live()) engine::Object::Destroy(p->gameObject());
        engine::Object::Destroy(unit->gameObject());
        // Destroyed objects are removed at the end of a frame; this one clears the scene before
        // the next case.
        Frame(1);
    }
}

// No frame passes between the two calls, so the second finds the timer at the full 0.5 and adds
// nothing.
TEST_F(GunTest, UsedTwiceInOneFrameItFiresOnce) {
    Unit* unit = MakeUnit({0, 10, 0});
    Gun* gun = MountGun(*unit, ProjectileTemplate({}), {0, 0, 2});
    Frame(1);
    gun->Use();
    gun->Use();
    EXPECT_EQ(Live().size(), 1u);
    EXPECT_FLOAT_EQ(gun->ReloadTime(), 0.5f);
}

// 0.1 - 0.125 leaves -0.025, which is kept for one frame. Only the following countdown brings it
// to exactly 0, hence the exact comparison there.
TEST_F(GunTest, ATimerBelowZeroAllowsFiringAndTheNextCountdownSetsItToZero) {
    Unit* unit = MakeUnit({0, 10, 0});
    Gun* gun = MountGun(*unit, ProjectileTemplate({}), {0, 0, 2});
    Frame(1);
    gun->SetReloadTime(0.1f);
    Frame(1, 0.125f);
    EXPECT_FLOAT_EQ(gun->ReloadTime(), -0.025f) << "the countdown may go below 0";
    Frame(1, 0.125f);
    EXPECT_EQ(gun->ReloadTime(), 0.0f);
    gun->SetReloadTime(-0.5f);
    gun->Use();
    EXPECT_EQ(Live().size(), 1u) << "a timer below 0 is ready";
}

// The timer starts with a shot, not with the call: an empty prefab leaves it at 0.
TEST_F(GunTest, WithoutATemplateNothingHappensAndTheGunStaysReady) {
    Unit* unit = MakeUnit({0, 10, 0});
    Gun* gun = MountGun(*unit, engine::Prefab<Projectile>(), {0, 0, 2});
    Frame(1);
    gun->Use();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(gun->ReloadTime(), 0.0f);
}

TEST_F(GunTest, TheShotLeavesTheMuzzleWithTheOwnerAndImpulseAndPlaysFlameAndSound) {
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    // The running device is shut down and the driver chosen before the clip is loaded and played;
    // the counters start from zero so that one shot reads as 1.
    engine::AudioDevice::Shutdown();
    engine::AudioDevice::SetPreferredDriver("dummy");
    engine::AudioDevice::ResetCounters();

    Unit* unit = MakeUnit({1, 10, 0});
    unit->fraction = "green";
    Gun* gun = MountGun(*unit, ProjectileTemplate({}), {0, 0, 2});
    gun->shotImpulse = 40.0f;
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The gun turns about its own origin, so the shot must still start at (1, 10, 0) + (0, 0, 2) =
    // (1, 10, 2) while taking over the 90 degree turn.
    gun->transform()->SetRotation(turned);
    auto* flame = gun->gameObject()->AddComponent<engine::ParticleSystem>();
    // The flame is kept still until Use, so that isPlaying can only be the work of the shot.
    flame->playOnAwake = false;
    flame->Stop();
    auto* speaker = gun->gameObject()->AddComponent<engine::AudioSource>();
    speaker->playOnAwake = false;
    gun->SetFlame(flame);
    gun->SetShotSound(engine::AudioClip::Load("shot"), speaker);
    Frame(1);

    gun->Use();
    const std::vector<Projectile*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    const Projectile* p = live.front();
    EXPECT_EQ(p->Owner(), unit);
    EXPECT_EQ(p->OwnerFraction(), "green");
    EXPECT_FLOAT_EQ(p->impulse, 40.0f);
    const glm::vec3 at = p->transform()->Position();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 10.0f, 1e-5f);
    EXPECT_NEAR(at.z, 2.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(p->transform()->Rotation(), turned), 1.0f, 1e-5f);
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_EQ(engine::AudioDevice::OneShotCount(), 1u);
    EXPECT_FLOAT_EQ(engine::AudioDevice::LastVolume(), 0.05f);
}

TEST_F(GunTest, AShotImpulseOfZeroIsAContentErrorNamingTheField) {
    // A medium bot leads by distance / shotImpulse: a standing shot would turn it to NaN.
    std::string what = "(loaded)";
    // The initial text survives if nothing is thrown, so a load that succeeds shows up as
    // "(loaded)" in the comparison.
    try {
        engine::ContentLoader::LoadPrefab("Objects/LimpGun");
    } catch (const engine::ContentError& e) {
        what = e.what();
    }
    EXPECT_EQ(what,
              "data/prefabs/Objects/LimpGun.json: LimpGun > Voltrik.Gun, field \"shotImpulse\": expected a number above "
              "0, found 0");
}

}  // namespace
}  // namespace VoltrikTest
