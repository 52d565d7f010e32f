// Projectile: the launch impulse, the owner's colliders ignored, direct hits on any unit, death
// by age (strictly greater than the lifetime) or contact, acting once, and fast shots that stop at
// thin walls and units.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/Objects/Projectiles/ProjectileWorld.h"

namespace VoltrikTest {
namespace {

using Voltrik::Projectile;
using Voltrik::Unit;

// Launches single projectiles and follows them to their end, by contact or by age. Launch places a
// projectile with its owner and impulse, the first frame applies the impulse, and later frames or
// physics steps bring the contacts. The tests then read the hp of the units and whether the
// projectile still exists, and some count the explosions left in the scene. Since projectiles
// disappear while frames run, tests that look at one afterwards hold it in a Ref, which turns
// false once its object is gone.
class ProjectileTest : public ProjectileWorld {
protected:
    // A static wall 0.05 thick across the z axis, its near face at z = `z`.
    static engine::BoxCollider* ProjectileTest_Wall(float z) {
        engine::GameObject* go = engine::GameObject::Create("Wall");
        // The centre lies half the thickness, 0.05 / 2 = 0.025, behind the near face, so callers
        // can give the position of the face itself.
        go->transform()->SetPosition({0.0f, 10.0f, z + 0.025f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({6.0f, 6.0f, 0.05f});
        return box;
    }

    static int ExplosionsNamed(const std::string& name) {
        int n = 0;
        // Explosions are found by the name of their clone among the root objects. One that is
        // already waiting to be destroyed is left out, so leftovers do not raise the count.
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            n += go->GetName() == name + "(Clone)" && !go->IsDestroyPending();
        return n;
    }
};

struct ProjectileTest_LaunchCase {
    const char* name;
    float mass;
    float impulse;
    glm::vec3 forward;
    glm::vec3 velocity;
};

// An impulse changes the velocity by impulse / mass: 25 / 2 = 12.5 along z, and 10 / 0.5 = 20
// along x when the projectile faces that way.
TEST_F(ProjectileTest, TheStartStepLaunchesWithAnImpulseAlongTheForwardAxis) {
    const ProjectileTest_LaunchCase cases[] = {
        {"unit mass: the impulse is the speed", 1.0f, 25.0f, {0, 0, 1}, {0, 0, 25}},
        {"twice the mass, half the speed", 2.0f, 25.0f, {0, 0, 1}, {0, 0, 12.5f}},
        {"along the muzzle's facing", 0.5f, 10.0f, {1, 0, 0}, {20, 0, 0}},
    };
    for (const ProjectileTest_LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateSettings settings;
        settings.mass = c.mass;
        Projectile* p = Launch(ProjectileTemplate(settings), {0, 10, 0}, c.forward, nullptr, c.impulse);
        Frame(1);  // the start step
        const glm::vec3 v = p->rigidBody->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
        engine::Object::Destroy(p->gameObject());
        Frame(1);
    }
}

TEST_F(ProjectileTest, AShotFromInsideItsOwnerPassesTheOwnersCollidersAndHitsTheNextUnit) {
    Unit* owner = LinkedUnit({0, 10, 0}, "green", "Owner");
    // A second collider straight ahead of the launch point, so the shot has to pass both of the
    // owner's colliders and not just the one it starts in.
    AddLinkedCollider(*owner, {0, 0, 1});
    Unit* target = LinkedUnit({0, 10, 4}, "red", "Target");
    Frame(1);
    Projectile* p = Launch(ProjectileTemplate({}), {0, 10, 0.2f}, {0, 0, 1}, owner, 10.0f);
    // Checked before a frame has run: the pairs must be ignored from the launch on, or the first
    // physics step would already report a hit on the owner. Each pair is needed, as one left out
    // would stop the shot.
    for (const auto& own : p->colliders)
        for (const auto& theirs : owner->colliders) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own.Get(), theirs.Get()));
    Frame(60);
    EXPECT_FLOAT_EQ(owner->hp, 100.0f);
    // One hit at the template's default damage of 1.
    EXPECT_FLOAT_EQ(target->hp, 99.0f);
    EXPECT_TRUE(Live().empty());
}

struct ProjectileTest_HitCase {
    const char* name;
    const char* targetFraction;  // null: a wall without a unit
    float expectedHp;
};

// Direct hits ignore sides, so the friend drops to 97 just as the enemy does. What is hit need not
// be a unit either; a bare collider ends the projectile too.
TEST_F(ProjectileTest, ADirectHitDamagesAnyUnitFriendOrFoeAndKillsTheProjectile) {
    const ProjectileTest_HitCase cases[] = {
        {"an enemy", "red", 97.0f},
        {"a friend", "green", 97.0f},
        {"no unit", nullptr, 100.0f},
    };
    for (const ProjectileTest_HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* owner = MakeUnit({0, 10, -5}, "Owner");
        owner->fraction = "green";
        Unit* target = MakeUnit({0, 10, 3}, "Target");
        // Kept apart because the unit component may be destroyed below, after which the object
        // could no longer be reached through it.
        engine::GameObject* targetObject = target->gameObject();
        target->fraction = c.targetFraction ? c.targetFraction : "";
        // Removes the component but leaves the object and its collider, which turns the target
        // into a plain obstacle.
        if (!c.targetFraction) engine::Object::Destroy(target);
        Frame(1);
        TemplateSettings settings;
        settings.damage = 3.0f;
        Launch(ProjectileTemplate(settings), {0, 10, 0}, {0, 0, 1}, owner, 10.0f);
        Frame(30);
        EXPECT_TRUE(Live().empty());
        // Without a fraction the unit is gone, and its hp must not be read.
        if (c.targetFraction) {
            EXPECT_FLOAT_EQ(target->hp, c.expectedHp);
        }
        engine::Object::Destroy(owner->gameObject());
        engine::Object::Destroy(targetObject);
        Frame(1);
    }
}

TEST_F(ProjectileTest, TwoShotsOfOneOwnerThatTouchFlyOnShotsOfTwoOwnersBothDie) {
    for (const bool sameOwner : {true, false}) {
        SCOPED_TRACE(sameOwner ? "same owner" : "two owners");
        Unit* a = MakeUnit({-20, 10, 0}, "A");
        Unit* b = MakeUnit({20, 10, 0}, "B");
        Frame(1);
        TemplateSettings settings;
        settings.radius = 0.3f;
        const auto prefab = ProjectileTemplate(settings);
        // The two fly at each other along x. With radii of 0.3 they touch once their centres are
        // 0.6 apart.
        const engine::Ref<Projectile> first = Launch(prefab, {-1, 10, 0}, {1, 0, 0}, a, 5.0f);
        const engine::Ref<Projectile> second = Launch(prefab, {1, 10, 0}, {-1, 0, 0}, sameOwner ? a : b, 5.0f);
        Frame(20);
        // Each one is gone exactly when the owners differ.
        EXPECT_EQ(!first, !sameOwner);
        EXPECT_EQ(!second, !sameOwner);
        for (Projectile* p : Live()) engine::Object::Destroy(p->gameObject());
        engine::Object::Destroy(a->gameObject());
        engine::Object::Destroy(b->gameObject());
        Frame(1);
    }
}

struct ProjectileTest_LifeCase {
    float lifeTime;
    int deathFrame;  // the first frame whose age is strictly greater
};

// With frames of 0.125 s, a lifetime of 0.5 is only equalled in frame 4, so death comes in frame
// 5. For 0.3 the age of 0.375 in frame 3 is the first above it, and for 0 the first frame is
// enough.
TEST_F(ProjectileTest, AProjectileDiesInTheFirstFrameItsAgeIsStrictlyGreaterThanItsLifetime) {
    const ProjectileTest_LifeCase cases[] = {{0.5f, 5}, {0.3f, 3}, {0.0f, 1}};
    for (const ProjectileTest_LifeCase& c : cases) {
        SCOPED_TRACE(c.lifeTime);
        TemplateSettings settings;
        settings.lifeTime = c.lifeTime;
        // Without an impulse the projectile stays where it is and meets nothing, so age alone can
        // end it.
        Projectile* launched = Launch(ProjectileTemplate(settings), {0, 10, 0}, {0, 0, 1}, nullptr, 0.0f);
        launched->SetExplosionPrefab(engine::Prefab<engine::GameObject>(ExplosionTemplate().Shared()));
        const engine::Ref<Projectile> p = launched;
        // Its first frame runs the start step and then the first per-frame step; a projectile
        // that dies in a frame is removed at its end.
        int died = -1;
        // The limit of 8 lies beyond the latest expected death in frame 5; a projectile that
        // outlives it leaves died at -1.
        for (int frame = 1; frame <= 8 && died < 0; ++frame) {
            Frame(1, 0.125f);
            if (!p) died = frame;
        }
        EXPECT_EQ(died, c.deathFrame);
        // Dying of age sets off the explosion just as a contact does.
        EXPECT_EQ(ExplosionsNamed("Explosion"), 1);
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            engine::Object::Destroy(go);
        Frame(1);
    }
}

// Which of the two contacts is handled first is left open, so the test adds up both hp values: 200
// - 5 = 195. Acting on both would give 190 and a second explosion.
TEST_F(ProjectileTest, AProjectileThatDiedInAStepActsOnNoFurtherContactOfThatStep) {
    // It starts touching two units at once: both contacts come out of the same step.
    Unit* left = MakeUnit({-0.55f, 10, 0}, "Left");
    Unit* right = MakeUnit({0.55f, 10, 0}, "Right");
    Frame(1);
    TemplateSettings settings;
    settings.radius = 0.2f;
    settings.damage = 5.0f;
    Projectile* p = Launch(ProjectileTemplate(settings), {0, 10, 0}, {0, 0, 1}, nullptr, 0.0f);
    p->SetExplosionPrefab(engine::Prefab<engine::GameObject>(ExplosionTemplate().Shared()));
    Frame(2);
    EXPECT_TRUE(p == nullptr || Live().empty());
    EXPECT_FLOAT_EQ(left->hp + right->hp, 195.0f) << "one unit hit, once";
    EXPECT_EQ(ExplosionsNamed("Explosion"), 1);
}

struct ProjectileTest_FastCase {
    const char* name;
    float muzzleGap;  // from the muzzle to the obstacle's near face
    float impulse;    // on a 0.1 kg bullet: 10 times the speed
};

TEST_F(ProjectileTest, AFastBulletFiredPointBlankStopsAtAThinWall) {
    const ProjectileTest_FastCase cases[] = {
        {"20 m per step, 0.3 m from the wall", 0.3f, 100.0f},
        {"20 m per step, the wall a full step away", 20.0f, 100.0f},
        {"4 m per step, just clear of the wall", 0.15f, 20.0f},
    };
    for (const ProjectileTest_FastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* owner = MakeUnit({0, 10, -1}, "Owner");
        // The muzzle is at z = -1 + 1 = 0, so the gap is also the z of the wall's near face.
        engine::BoxCollider* wall = ProjectileTest_Wall(c.muzzleGap);
        TemplateSettings settings;
        settings.mass = 0.1f;
        // Continuous collision detection sweeps a small sphere along the path of a fast body, so a
        // wall thinner than one step's travel is not jumped over.
        settings.ccdThreshold = 0.05f;
        settings.ccdRadius = 0.1f;
        Voltrik::Gun* gun = MountGun(*owner, ProjectileTemplate(settings), {0, 0, 1});
        Frame(1);
        gun->Use();
        const engine::Ref<Projectile> p = Live().front();
        float farthest = 0.0f;
        for (int i = 0; i < 10 && p; ++i) {
            // Read before each step, so the last place seen is the one from which the bullet went
            // into the step that ended it.
            farthest = std::max(farthest, p->transform()->Position().z);
            Steps(1);
        }
        EXPECT_FALSE(p) << "it hit the wall";
        EXPECT_LT(farthest, c.muzzleGap) << "never past the wall's near face";
        engine::Object::Destroy(owner->gameObject());
        engine::Object::Destroy(wall->gameObject());
        Frame(1);
    }
}

TEST_F(ProjectileTest, AFastBulletFiredPointBlankHitsAThinUnitOnce) {
    Unit* owner = MakeUnit({0, 10, -1}, "Owner");
    Unit* target = MakeUnit({0, 10, 0.5f}, "Target");
    // Thinned to 0.05 along the line of fire, so that a fast bullet could pass from one side to
    // the other within a step.
    target->gameObject()->GetComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 0.05f});
    TemplateSettings settings;
    settings.mass = 0.1f;
    settings.damage = 7.0f;
    settings.ccdThreshold = 0.05f;
    settings.ccdRadius = 0.1f;
    Voltrik::Gun* gun = MountGun(*owner, ProjectileTemplate(settings), {0, 0, 1});
    // On 0.1 kg this gives 100 / 0.1 = 1000 m/s.
    gun->shotImpulse = 100.0f;
    Frame(1);
    gun->Use();
    Frame(10);
    // One hit of 7 leaves 93; a contact counted twice would leave 86.
    EXPECT_FLOAT_EQ(target->hp, 93.0f);
    EXPECT_FLOAT_EQ(owner->hp, 100.0f);
    EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace VoltrikTest
