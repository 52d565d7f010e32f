// ExplosiveProjectile: any contact explodes it; every linked collider of an enemy unit in the
// sphere costs that unit `damage`; the owner's side is spared, also after the owner is gone.
#include <gtest/gtest.h>

#include "game/Objects/Projectiles/ProjectileWorld.h"
#include "Voltrik/Objects/Projectiles/ExplosiveProjectile.h"

namespace VoltrikTest {
namespace {

using Voltrik::ExplosiveProjectile;
using Voltrik::Unit;

class ExplosiveProjectileTest : public ProjectileWorld {
protected:
    // A shell of the given damage that searches VictimLayer in a radius of 2.
    static engine::Prefab<ExplosiveProjectile> Shell(float damage = 10.0f) {
        TemplateSettings settings;
        settings.name = "Shell";
        settings.damage = damage;
        settings.lifeTime = 10.0f;
        ExplosiveProjectile* shell = nullptr;
        auto prefab = ProjectileTemplate<ExplosiveProjectile>(settings, &shell);
        shell->layerMask = 1 << VictimLayer;
        return prefab;
    }
};

// The shell drops 1 m onto the ground at the origin and explodes there; the victim stands at
// `offset` from the impact point.
struct ExplosiveProjectileTest_Case {
    const char* name;
    const char* fraction;
    glm::vec3 offset;
    bool secondCollider;
    bool ownerGone;
    float expectedHp;
};

TEST_F(ExplosiveProjectileTest, TheExplosionDamagesEveryEnemyColliderInItsSphereAndSparesTheOwnersSide) {
    const ExplosiveProjectileTest_Case cases[] = {
        {"an enemy in range", "red", {1.5f, 0.5f, 0}, false, false, 90.0f},
        {"no falloff at the edge", "red", {2.4f, 0.5f, 0}, false, false, 90.0f},
        {"an enemy out of range", "red", {4.0f, 0.5f, 0}, false, false, 100.0f},
        {"two linked colliders, twice the damage", "red", {1.0f, 0.5f, 0}, true, false, 80.0f},
        {"a friend", "green", {1.0f, 0.5f, 0}, false, false, 100.0f},
        {"a unit without a side is an enemy of the green", "", {1.0f, 0.5f, 0}, false, false, 90.0f},
        {"the owner gone in flight: friends still spared", "green", {1.0f, 0.5f, 0}, false, true, 100.0f},
        {"the owner gone in flight: enemies still hit", "red", {1.0f, 0.5f, 0}, false, true, 90.0f},
    };
    for (const ExplosiveProjectileTest_Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGround(0.0f);
        Unit* owner = LinkedUnit({0, 0.5f, -1.5f}, "green", "Owner");
        Unit* victim = LinkedUnit(c.offset, c.fraction, "Victim");
        if (c.secondCollider) AddLinkedCollider(*victim, {0, 0, 1.1f});
        Frame(1);
        Launch(Shell(), {0, 1, 0}, {0, -1, 0}, owner, 5.0f);
        if (c.ownerGone) engine::Object::Destroy(owner->gameObject());
        Frame(30);
        EXPECT_TRUE(Live<ExplosiveProjectile>().empty()) << "the ground contact explodes it";
        EXPECT_FLOAT_EQ(victim->hp, c.expectedHp);
        if (!c.ownerGone) {
            EXPECT_FLOAT_EQ(owner->hp, 100.0f) << "the owner, in range, is spared";
        }
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            engine::Object::Destroy(go);
        Frame(1);
    }
}

TEST_F(ExplosiveProjectileTest, AContactWithAProjectileOfTheSameOwnerExplodesItToo) {
    Unit* owner = LinkedUnit({0, 10, -20}, "green", "Owner");
    Unit* enemy = LinkedUnit({0, 10, 2.5f}, "red", "Enemy");
    Frame(1);
    TemplateSettings settings;
    settings.radius = 0.3f;
    const auto bullet = ProjectileTemplate(settings);
    Launch(bullet, {0, 10, 1}, {0, 0, 1}, owner, 0.0f);
    ExplosiveProjectile* shell = Launch(Shell(), {0, 10, -1}, {0, 0, 1}, owner, 5.0f);
    Frame(30);
    EXPECT_TRUE(shell == nullptr || Live<ExplosiveProjectile>().empty());
    EXPECT_FLOAT_EQ(enemy->hp, 90.0f);
    EXPECT_EQ(Live().size(), 1u) << "the plain one, touched by its fellow, flies on";
}

}  // namespace
}  // namespace VoltrikTest
