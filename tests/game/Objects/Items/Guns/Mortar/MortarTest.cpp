// Mortar: the ballistic speed and its lead on a moving target, no shot without a solution, the
// aim reset without an enemy, the first enemy in physics order, the randomised reload, and a
// shell that lands on its target.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/Objects/Projectiles/ProjectileWorld.h"
#include "Voltrik/Objects/Items/Guns/Mortar/Mortar.h"
#include "Voltrik/Objects/Projectiles/ExplosiveProjectile.h"

namespace VoltrikTest {
namespace {

using Voltrik::ExplosiveProjectile;
using Voltrik::Mortar;
using Voltrik::Projectile;
using Voltrik::Unit;

// Checks how a mortar picks a target, computes its aim and fires, against a second calculation
// done here in double precision. MountMortar builds an owner, a mortar and a tilted muzzle, and
// Shell supplies the explosive template for the tests in which something must fly. After a frame
// the tests read the target, the direction, the impulse and the reload timer from the mortar.
// Targets must sit on VictimLayer and be linked to their unit, or the scan passes over them. Tests
// that repeat a scene destroy its root objects and run a frame before they build the next one.
constexpr double MortarTest_G = 9.81;

// The speed the lob needs, in double precision: sqrt(g (d + h / tan 45) / sin 90).
double MortarTest_Speed(const glm::dvec3& from, const glm::dvec3& to) {
    // With tan 45 and sin 90 both 1 the formula shrinks to sqrt(g (d + h)), where d is the
    // horizontal distance and h the height of the target above the mortar. For d = 10 and h = 2
    // that is sqrt(9.81 * 12), about 10.85.
    const double d = std::hypot(to.x - from.x, to.z - from.z);
    return std::sqrt(MortarTest_G * (d + (to.y - from.y)));
}

class MortarTest : public ProjectileWorld {
protected:
    // A green owner at `position` carrying a mortar whose muzzle, on a child, is tilted 45
    // degrees up from the mortar's forward axis. The mortar scans VictimLayer.
    static Mortar* MountMortar(const glm::vec3& position, const engine::Prefab<Projectile>& shell = {}) {
        Unit* owner = LinkedUnit(position, "green", "Owner");
        engine::GameObject* go = engine::GameObject::Create("Mortar");
        // The mortar sits at its owner's origin, so the distances in the tests can be measured
        // from the owner's position.
        go->transform()->SetParent(owner->transform(), false);
        auto* mortar = go->AddComponent<Mortar>();
        mortar->owner = owner;
        // With the default empty prefab the mortar still scans and aims but launches nothing,
        // which is enough for the aiming tests.
        mortar->projectilePrefab = shell;
        mortar->layerMask = 1 << VictimLayer;
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        // Equal parts up and forward give atan(1 / 1) = 45 degrees, the same angle that the speed
        // formula assumes. Changing one without the other would make shells miss.
        muzzle->transform()->SetLocalRotation(engine::Quaternion::LookRotation({0, 1, 1}));
        mortar->SetSocket(muzzle->transform());
        return mortar;
    }

    static engine::Prefab<Projectile> Shell() {
        TemplateSettings settings;
        settings.name = "Shell";
        settings.gravity = true;
        settings.lifeTime = 10.0f;
        settings.damage = 10.0f;
        ExplosiveProjectile* shell = nullptr;
        // The second argument hands back the component inside the template, so the fields that
        // only an explosive shell has can be set before a shell is made from it.
        auto prefab = ProjectileTemplate<ExplosiveProjectile>(settings, &shell);
        shell->layerMask = 1 << VictimLayer;
        shell->explosionRadius = 1.5f;
        // The mortar's field takes a plain Projectile prefab; Shared() passes on the same template
        // under that type.
        return engine::Prefab<Projectile>(prefab.Shared());
    }
};

struct MortarTest_BallisticCase {
    const char* name;
    glm::vec3 target;  // from a mortar at the origin
    float expected;    // NaN: no solution
};

// The distances work out as hypot(6, 8) = 10, then 10 + 2 = 12, 10 - 4 = 6 and 3 - 3 = 0. In the
// last case 10 - 12 = -2, and the root of a negative number is NaN, which is how BallisticVel
// reports that no speed will do.
TEST_F(MortarTest, BallisticVelIsTheRangeFormulaWithAHeightCorrection) {
    const float nan = std::nanf("");
    const MortarTest_BallisticCase cases[] = {
        {"level ground", {10, 0, 0}, std::sqrt(9.81f * 10.0f)},
        {"only the horizontal distance counts", {6, 0, 8}, std::sqrt(9.81f * 10.0f)},
        {"a higher target needs more", {10, 2, 0}, std::sqrt(9.81f * 12.0f)},
        {"a lower target needs less", {10, -4, 0}, std::sqrt(9.81f * 6.0f)},
        {"straight below at its own distance: zero", {3, -3, 0}, 0.0f},
        {"too far below: no solution", {10, -12, 0}, nan},
    };
    for (const MortarTest_BallisticCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float speed = Mortar::BallisticVel({0, 0, 0}, c.target, 45.0f);
        // NaN is unequal even to itself, so this case needs its own check.
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(speed)) << speed;
        } else {
            EXPECT_NEAR(speed, c.expected, 1e-3f);
        }
    }
}

struct MortarTest_LeadCase {
    const char* name;
    glm::vec3 target;    // relative to the mortar
    glm::vec3 velocity;  // the target's
};

// The lead takes two passes. The first finds the speed needed to reach the place where the target
// will be in one second, and from it a flight time; the second aims at the place reached after
// that time. For the crossing case the first speed is about 10.12 and the time about 1.46 s, so
// the aim point moves from z = 0 to about z = 4.38.
TEST_F(MortarTest, TheLobLeadsTheTargetByItsFlightTime) {
    const MortarTest_LeadCase cases[] = {
        {"standing still", {10, 0, 0}, {0, 0, 0}},
        {"crossing", {10, 0, 0}, {0, 0, 3}},
        {"coming closer", {15, 0, 5}, {-2, 0, -1}},
        {"higher and leaving", {8, 2, 0}, {2, 0, 0}},
    };
    for (const MortarTest_LeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mortar* mortar = MountMortar({0, 10, 0});
        Unit* target = LinkedUnit(glm::vec3(0, 10, 0) + c.target, "red", "Target");
        // Drag would slow the target, and the velocity read back below would no longer be the one
        // set here.
        target->SetHorizontalDrag(0.0f);
        target->rigidBody->SetVelocity(c.velocity);
        Frame(2);
        ASSERT_EQ(mortar->Target(), target);
        const glm::dvec3 own(mortar->transform()->Position());
        const glm::dvec3 p(target->transform()->Position());
        const glm::dvec3 v(target->rigidBody->velocity());
        const double s1 = MortarTest_Speed(own, p + v);
        // Time for a 45 degree lob to return to its launch height. A height difference enters the
        // speed but not this time, so a higher target uses the same formula.
        const double t = 2.0 * s1 * std::sin(M_PI / 4.0) / MortarTest_G;
        const glm::dvec3 p2 = p + v * t;
        EXPECT_NEAR(mortar->ShotImpulse(), MortarTest_Speed(own, p2), 1e-3);
        EXPECT_NEAR(mortar->Direction().x, p2.x - own.x, 1e-3);
        // The aim is flattened to the horizontal; the tilt of the muzzle supplies the elevation.
        EXPECT_EQ(mortar->Direction().y, 0.0f);
        EXPECT_NEAR(mortar->Direction().z, p2.z - own.z, 1e-3);
        const glm::vec3 facing = mortar->transform()->Forward();
        EXPECT_NEAR(glm::dot(facing, glm::normalize(mortar->Direction())), 1.0f, 1e-4f) << "it looks along the aim";
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            engine::Object::Destroy(go);
        Frame(1);
    }
}

// The target starts 5 m away and 19.5 m below, so d + h = -14.5 and the speed is NaN. The mortar
// must keep this target and turn to it, yet neither launch a shell nor start its reload.
TEST_F(MortarTest, ATargetWithNoBallisticSolutionIsFacedButNotFiredAt) {
    Mortar* mortar = MountMortar({0, 20, 0}, Shell());
    Unit* below = LinkedUnit({5, 0.5f, 0}, "red", "Below");
    for (int i = 0; i < 30; ++i) {
        Frame(1);
        ASSERT_EQ(mortar->Target(), below);
        EXPECT_TRUE(Live().empty());
    }
    EXPECT_EQ(mortar->ReloadTime(), 0.0f) << "no shot, no reload";
    EXPECT_NEAR(mortar->transform()->Forward().x, 1.0f, 1e-4f);
}

// Each of the three units fails for its own reason: the first is out of range, the second is on
// the owner's side, and the third is a red unit on the right layer whose collider has no link to
// it.
TEST_F(MortarTest, WithoutAnEnemyInRangeTheAimIsResetAndNothingIsFired) {
    Mortar* mortar = MountMortar({0, 10, 0}, Shell());
    LinkedUnit({40, 10, 0}, "red", "Far");
    LinkedUnit({5, 10, 0}, "green", "Friend");
    auto* unlinked = MakeUnit({0, 10, 5}, "Unlinked");
    unlinked->fraction = "red";
    unlinked->gameObject()->layer = VictimLayer;
    // The mortar starts turned by 70 degrees, so that a return to the identity rotation shows a
    // real reset.
    mortar->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 70, 0));
    Frame(20);
    EXPECT_EQ(mortar->Target(), nullptr);
    EXPECT_TRUE(Live().empty());
    EXPECT_NEAR(glm::dot(mortar->transform()->LocalRotation(), engine::Quaternion::Identity()), 1.0f, 1e-6f);
    EXPECT_EQ(mortar->Direction(), glm::vec3(0.0f));
    EXPECT_EQ(mortar->ShotImpulse(), Mortar::IdleShotImpulse);
}

// The test repeats the mortar's own query with the same centre, range and mask, and expects the
// first red unit in the result. It relies on the query giving the same order when asked again, and
// fixes no order of its own between the units 4 m and 20 m away.
TEST_F(MortarTest, TheScanTakesTheFirstEnemyInPhysicsOrderNotTheNearest) {
    Mortar* mortar = MountMortar({0, 10, 0});
    Unit* nearer = LinkedUnit({4, 10, 0}, "red", "Nearer");
    Unit* farther = LinkedUnit({0, 10, 20}, "red", "Farther");
    Frame(1);
    std::array<engine::Collider*, 8> buffer{};
    const int found =
        engine::Physics::OverlapSphereNonAlloc(mortar->transform()->Position(), mortar->scanRange, buffer, 1 << VictimLayer);
    Unit* first = nullptr;
    for (int i = 0; i < found && !first; ++i) {
        // Find can come back empty for a collider, and the fraction check passes over green units
        // such as the owner.
        Unit* u = Voltrik::Components::ObjectLink::Find<Unit>(buffer[static_cast<std::size_t>(i)]);
        if (u && u->fraction == "red") first = u;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mortar->Target(), first);
    (void)nearer;
    (void)farther;
}

TEST_F(MortarTest, TheNextShotComesBetweenOneAndOneAndAQuarterReloadDurationsLater) {
    // Both start outside the range of 2.0 to 2.5, so the first reload drawn replaces them.
    float shortest = 10.0f, longest = 0.0f;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed per round makes the 40 draws the same in each run of the test.
        engine::Random::InitState(seed);
        Mortar* mortar = MountMortar({0, 10, 0}, Shell());
        mortar->reloadDuration = 2.0f;
        LinkedUnit({10, 10, 0}, "red", "Target");
        Frame(1);  // the start and the shot
        ASSERT_EQ(Live().size(), 1u);
        // Read in the frame of the shot, before a countdown has taken anything off the drawn
        // value.
        const float reload = mortar->ReloadTime();
        EXPECT_GE(reload, 2.0f);
        EXPECT_LE(reload, 2.5f);
        shortest = std::min(shortest, reload);
        longest = std::max(longest, reload);
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            engine::Object::Destroy(go);
        Frame(1);
    }
    // With a duration of 2 the draw lies between 2.0 and 2.5; these two checks ask for values in
    // the lowest and the highest fifth of that range.
    EXPECT_LT(shortest, 2.1f) << "drawn across the whole range";
    EXPECT_GT(longest, 2.4f);
}

TEST_F(MortarTest, AShellLobbedAtAStandingEnemyLandsOnIt) {
    LayerGround(0.0f);
    Mortar* mortar = MountMortar({0, 0.5f, 0}, Shell());
    // Long enough to allow a single shell, so the loss of 10 hp can only come from one hit.
    mortar->reloadDuration = 100.0f;
    // The level distance is hypot(12, 3), about 12.37, which gives a speed near 11.0 and a flight
    // of about 1.6 s, well inside the shell's lifetime of 10 s.
    Unit* enemy = LinkedUnit({12, 0.5f, 3}, "red", "Enemy");
    Frame(2);
    ASSERT_EQ(Live().size(), 1u);
    // Ends as soon as the shell is gone; the frame limit keeps a lost shell from running the test
    // on.
    for (int i = 0; i < 300 && !Live().empty(); ++i) Frame(1);
    EXPECT_TRUE(Live().empty());
    EXPECT_FLOAT_EQ(enemy->hp, 90.0f);
}

}  // namespace
}  // namespace VoltrikTest
