// Rocket: a thrust that acts in every physics step whatever the frame rate, homing from
// `launchTime` on (age at or above it), and straight flight without a target.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "game/Objects/Projectiles/ProjectileWorld.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"

namespace VoltrikTest {
namespace {

using Voltrik::Rocket;
using Voltrik::Unit;

// Flies rockets launched from detached templates and compares their velocity, facing and effect on
// a target after a counted number of frames. RocketTemplate fixes thrust, launch time and mass,
// Launch makes the copy, and Frame advances the world before the rigid body or transform is read.
// Tests with a target call the rocket's three-argument Init straight after Launch, because Launch
// passes only an owner and an impulse. Loops over cases destroy their objects and run one more
// frame, so that one case does not meet the leftovers of the one before.
class RocketTest : public ProjectileWorld {
protected:
    // The 100 s life time keeps a rocket from expiring during a test; the longest flight with a
    // fixed frame length takes 12 * 0.125 = 1.5 s. `rocket` points into the template, so its
    // values must be set before Launch copies it.
    static engine::Prefab<Rocket> RocketTemplate(float flyForce, float launchTime, float mass = 1.0f) {
        TemplateSettings settings;
        settings.name = "Rocket";
        settings.mass = mass;
        settings.lifeTime = 100.0f;
        Rocket* rocket = nullptr;
        auto prefab = ProjectileTemplate<Rocket>(settings, &rocket);
        rocket->flyForce = flyForce;
        rocket->launchTime = launchTime;
        return prefab;
    }
};

struct RocketTest_ThrustCase {
    const char* name;
    float frameSeconds;
    int frames;
};

// 0.4 s of flight from rest: the thrust adds flyForce / mass * 0.4 whatever the frames.
TEST_F(RocketTest, TheThrustIsAContinuousMassDependentForceWhateverTheFrameRate) {
    // Each row multiplies out to the same 0.4 s: 20 * 0.02, 10 * 0.04 and 4 * 0.1.
    const RocketTest_ThrustCase cases[] = {
        {"one step per frame", 0.02f, 20},
        {"two steps per frame", 0.04f, 10},
        {"five steps per frame", 0.1f, 4},
    };
    for (const RocketTest_ThrustCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A launch time of 100 s keeps homing out of this flight, and a mass other than 1 tells a
        // force from a plain acceleration.
        Rocket* rocket = Launch(RocketTemplate(6.0f, 100.0f, 2.0f), {0, 10, 0}, {1, 0, 0}, nullptr, 0.0f);
        Frame(1, c.frameSeconds);  // the start step comes after this frame's steps
        const glm::vec3 before = rocket->rigidBody->velocity();
        Frame(c.frames, c.frameSeconds);
        const glm::vec3 gained = rocket->rigidBody->velocity() - before;
        // 6 / 2 * 0.4 = 1.2; a thrust that ignored the mass would give 2.4.
        EXPECT_NEAR(gained.x, 6.0f / 2.0f * 0.4f, 1e-3f);
        EXPECT_NEAR(gained.y, 0.0f, 1e-4f);
        EXPECT_NEAR(gained.z, 0.0f, 1e-4f);
        engine::Object::Destroy(rocket->gameObject());
        Frame(1);
    }
}

struct RocketTest_HomingCase {
    const char* name;
    float launchTime;
    int frames;  // of 0.125 s, counted from the first; the age after them is 0.125 * frames
    bool turned;
};

TEST_F(RocketTest, FromLaunchTimeOnTheRocketLooksAtItsTargetButKeepsItsVelocity) {
    // With launch time 0.5, three frames reach 0.375 and four reach exactly 0.5. 0.125 has an
    // exact binary form, so the equal case does not hinge on rounding.
    const RocketTest_HomingCase cases[] = {
        {"before launch time", 0.5f, 3, false},
        {"age equal to launch time", 0.5f, 4, true},
        {"after launch time", 0.25f, 4, true},
        {"launch time 0: from the first frame", 0.0f, 1, true},
    };
    for (const RocketTest_HomingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* target = MakeUnit({30, 10, 0}, "Target");
        // No thrust here: the speed of 10 comes from the impulse on a mass of 1 alone.
        Rocket* rocket = Launch(RocketTemplate(0.0f, c.launchTime), {0, 10, 0}, {0, 0, 1}, nullptr, 10.0f);
        rocket->Init(nullptr, target, 10.0f);
        Frame(c.frames, 0.125f);
        const glm::vec3 facing = rocket->transform()->Forward();
        // Measured from where the rocket is now, since it has drifted along z meanwhile.
        const glm::vec3 toTarget = glm::normalize(target->transform()->Position() - rocket->transform()->Position());
        if (c.turned) {
            EXPECT_NEAR(glm::dot(facing, toTarget), 1.0f, 1e-4f);
        } else {
            EXPECT_NEAR(facing.z, 1.0f, 1e-5f);
        }
        const glm::vec3 v = rocket->rigidBody->velocity();
        EXPECT_NEAR(v.x, 0.0f, 1e-4f) << "the turn does not redirect the velocity";
        EXPECT_NEAR(v.z, 10.0f, 1e-4f);
        engine::Object::Destroy(rocket->gameObject());
        engine::Object::Destroy(target->gameObject());
        Frame(1);
    }
}

TEST_F(RocketTest, WithoutATargetOrOnceItIsGoneTheRocketThrustsStraightAlongItsFacing) {
    for (const bool hadTarget : {false, true}) {
        SCOPED_TRACE(hadTarget ? "target gone" : "no target");
        Unit* target = MakeUnit({30, 10, 30}, "Target");
        Rocket* rocket = Launch(RocketTemplate(5.0f, 0.5f), {0, 10, 0}, {0, 0, 1}, nullptr, 0.0f);
        rocket->Init(nullptr, hadTarget ? target : nullptr, 0.0f);
        // 0.25 s is still short of the launch time of 0.5, so the target goes before homing
        // begins; the next ten frames carry the age to 1.5 s.
        Frame(2, 0.125f);
        engine::Object::Destroy(target->gameObject());
        Frame(10, 0.125f);
        EXPECT_EQ(rocket->Target(), nullptr);
        EXPECT_NEAR(rocket->transform()->Forward().z, 1.0f, 1e-5f);
        const glm::vec3 v = rocket->rigidBody->velocity();
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        EXPECT_GT(v.z, 5.0f);
        engine::Object::Destroy(rocket->gameObject());
        Frame(1);
    }
}

TEST_F(RocketTest, ARocketHitsItsTargetDirectly) {
    Unit* owner = MakeUnit({0, 10, -3}, "Owner");
    Unit* target = MakeUnit({1.5f, 10, 12}, "Target");
    Frame(1);
    Rocket* rocket = Launch(RocketTemplate(20.0f, 0.2f), {0, 10, 0}, {0, 0, 1}, owner, 2.0f);
    rocket->Init(owner, target, 2.0f);
    // Stops at the hit, or after 200 frames so that a miss fails below instead of hanging.
    for (int i = 0; i < 200 && !Live<Rocket>().empty(); ++i) Frame(1);
    EXPECT_TRUE(Live<Rocket>().empty());
    EXPECT_FLOAT_EQ(target->hp, 99.0f);
}

}  // namespace
}  // namespace VoltrikTest
