// Rigidbody: falling and resting on static ground, the velocity change of each force mode in one
// step, frozen axes against forces and set velocities, sleeping and waking, kinematic moves and
// transforms moved by code.
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine_test {
namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

// Runs bodies through the physics step and checks position, velocity and sleep state against
// hand-computed values. Tests build their scene with the fixture's Ground, Body and Quad helpers,
// then advance time in one of two ways: Steps goes through the main loop, so time scale applies,
// while Physics::Simulate runs a single step of a given length directly. Several checks sit
// between a setter and the next step, to separate what takes effect at once from what waits for
// the simulation.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallingBodiesComeToRestOnStaticGround) {
    // A box on a static box, a sphere on a mesh tile.
    Ground(0.0f, {10.0f, 1.0f, 10.0f});
    GameObject* tile = GameObject::Create("Tile");
    tile->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    // The quad's corners are local to the tile, so in the world it spans x 15 to 25. The box
    // ground ends at x 5, which keeps the two landings apart.
    tile->AddComponent<engine::MeshCollider>()->SetSharedMesh(Quad(-5.0f, -5.0f, 5.0f, 5.0f));
    Rigidbody* box = Body({0.0f, 3.0f, 0.0f}, "Box");
    Rigidbody* ball = Body({20.0f, 3.0f, 0.0f}, "Ball", true);

    Steps(150);  // 3 s
    // The box has a half height of 0.5 and the ball a radius of 0.5, so both centres settle half a
    // unit above their surface at y 0.
    EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->position().y, box->transform()->Position().y, 1e-5f) << "the transform follows the body";
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);
    EXPECT_NEAR(box->transform()->Position().x, 0.0f, 0.01f) << "no drift on flat ground";
}

// The velocity change after one step of 0.02 s for a body of mass 2 without gravity, pushed
// with (10, 0, 0) in each mode; the immediate modes show before the step already.
struct ModeCase {
    ForceMode mode;
    // Expected x velocity right after AddForce, before a step has run.
    float before;
    // Expected x velocity once the step has run.
    float after;
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityAsDocumented) {
    // Force divides by mass and scales with time: 10 * 0.02 / 2 = 0.1. Acceleration leaves the
    // mass out and gives 0.2. Impulse leaves the time out and gives 10 / 2 = 5. VelocityChange
    // leaves out both and gives 10.
    const std::array<ModeCase, 4> cases{{
        {ForceMode::Force, 0.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    }};
    for (const ModeCase& c : cases) {
        Rigidbody* body = Body({0, 0, 0});
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        // Keeps damping of rotation out of the comparison; gravity is off for the same reason.
        body->SetAngularDrag(0.0f);
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        EXPECT_NEAR(body->velocity().x, c.before, 1e-5f) << static_cast<int>(c.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(body->velocity().x, c.after, 1e-5f) << static_cast<int>(c.mode);
        // The step moves the body with its new velocity, not the old one: for Force that is 0.1 *
        // 0.02 = 0.002, where the old velocity would give 0.
        EXPECT_NEAR(body->transform()->Position().x, c.after * 0.02f, 1e-5f) << static_cast<int>(c.mode);
        // Removed at once because the next case places its body at the same spot, where the two
        // would collide.
        GameObject::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsTheBody) {
    Rigidbody* body = Body({0, 0, 0});
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);  // push +z at +x: turns about -y
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);
    // Torque is the offset crossed with the impulse: (1, 0, 0) x (0, 0, 1) = (0, -1, 0). No step
    // has run, so an impulse changes the spin as immediately as it changes the velocity.
    EXPECT_LT(body->angularVelocity().y, -0.1f);
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-5f);
}

// Each frozen axis holds against gravity, forces, impulses and a velocity set directly; the free
// axes still move.
struct FreezeCase {
    RigidbodyConstraints flags;
    // Expected result for x, y and z, indexed by axis in the checks below.
    glm::bvec3 positionFrozen;
    glm::bvec3 rotationFrozen;
};

TEST_F(RigidbodyTest, FrozenAxesHold) {
    using RC = RigidbodyConstraints;
    const std::array<FreezeCase, 9> cases{{
        {RC::None, {false, false, false}, {false, false, false}},
        {RC::FreezePositionX, {true, false, false}, {false, false, false}},
        {RC::FreezePositionY, {false, true, false}, {false, false, false}},
        {RC::FreezePositionZ, {false, false, true}, {false, false, false}},
        {RC::FreezePosition, {true, true, true}, {false, false, false}},
        {RC::FreezeRotationX, {false, false, false}, {true, false, false}},
        {RC::FreezeRotationY, {false, false, false}, {false, true, false}},
        {RC::FreezeRotationZ, {false, false, false}, {false, false, true}},
        {RC::FreezeAll, {true, true, true}, {true, true, true}},
    }};
    // No component is zero, so each free axis gets a push and a twist that must show up as motion.
    const glm::vec3 push{3.0f, 4.0f, 5.0f};
    for (const FreezeCase& c : cases) {
        const int id = static_cast<int>(c.flags);
        Rigidbody* body = Body({0, 10, 0});
        body->SetConstraints(c.flags);
        body->AddForce(push * 50.0f);
        body->AddForce(push, ForceMode::Impulse);
        body->AddTorque(push, ForceMode::Impulse);
        Steps(5);
        for (int axis = 0; axis < 3; ++axis) {
            // The body starts at y 10, so that height is taken off the y axis to leave the
            // distance moved.
            const float moved = body->transform()->Position()[axis] - (axis == 1 ? 10.0f : 0.0f);
            if (c.positionFrozen[axis]) {
                // Compared exactly: a frozen axis may not drift even by a rounding error.
                EXPECT_EQ(moved, 0.0f) << "flags " << id << " axis " << axis;
                EXPECT_EQ(body->velocity()[axis], 0.0f) << "flags " << id << " axis " << axis;
            } else {
                EXPECT_GT(std::abs(moved), 0.01f) << "flags " << id << " axis " << axis;
            }
            if (c.rotationFrozen[axis]) {
                EXPECT_EQ(body->angularVelocity()[axis], 0.0f) << "flags " << id << " axis " << axis;
            } else {
                EXPECT_GT(std::abs(body->angularVelocity()[axis]), 0.01f) << "flags " << id << " axis " << axis;
            }
        }
        // Orientation is compared just when all three rotation axes are frozen, because with one
        // free axis the body still turns.
        if (c.rotationFrozen == glm::bvec3(true)) {
            EXPECT_EQ(body->transform()->Rotation(), glm::quat(1, 0, 0, 0)) << "flags " << id;
        }
        // A velocity set directly is masked too.
        body->SetVelocity({1, 1, 1});
        body->SetAngularVelocity({1, 1, 1});
        for (int axis = 0; axis < 3; ++axis) {
            // No step runs between setting and reading, so the mask must apply without waiting for
            // the simulation.
            EXPECT_EQ(body->velocity()[axis], c.positionFrozen[axis] ? 0.0f : 1.0f) << "flags " << id;
            EXPECT_EQ(body->angularVelocity()[axis], c.rotationFrozen[axis] ? 0.0f : 1.0f) << "flags " << id;
        }
        GameObject::DestroyImmediate(body->gameObject());
    }

    Rigidbody* body = Body({0, 10, 0});
    body->SetVelocity({1, 2, 3});
    body->SetConstraints(RC::FreezePositionY);
    // Adding a constraint to a moving body drops the velocity on that axis immediately: (1, 2, 3)
    // becomes (1, 0, 3).
    EXPECT_EQ(body->velocity(), glm::vec3(1, 0, 3));
    body->SetConstraints(RC::FreezeAll);  // what a sleeping object does
    Steps(3);
    EXPECT_EQ(body->transform()->Position(), glm::vec3(0, 10, 0));
    body->SetConstraints(RC::None);
    Steps(3);
    EXPECT_LT(body->transform()->Position().y, 10.0f) << "released, it falls again";
}

TEST_F(RigidbodyTest, ASleepingBodyWakesForAnImpulse) {
    Ground(0.0f);
    Rigidbody* body = Body({0, 0.5f, 0});
    // The cap of 200 steps, 4 s at 0.02 s each, turns a body that stays awake into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 200 && !body->IsSleeping(); ++i) Steps(1);
    ASSERT_TRUE(body->IsSleeping()) << "a body at rest falls asleep";

    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->velocity().z, 4.0f, 1e-5f);
    Steps(1);
    // At 4 units per second one step covers at most about 0.08; the lower bound of 0.05 leaves
    // room for friction with the ground.
    EXPECT_GT(body->transform()->Position().z, 0.05f) << "the impulse was not dropped";

    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    body->SetVelocity({0, 0, 2});
    EXPECT_FALSE(body->IsSleeping()) << "setting a velocity wakes it";
    body->Sleep();
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, CodeMovesBodiesThroughTheirTransformsAndKinematicTargets) {
    Rigidbody* body = Body({0, 0, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    body->transform()->SetPosition({0, 5, 0});  // a teleport; the velocity stays
    Physics::Simulate(0.02f);
    EXPECT_NEAR(body->transform()->Position().y, 5.0f, 1e-5f);
    // The step starts from the transform's new place and adds the kept velocity: 0 + 1 * 0.02 =
    // 0.02.
    EXPECT_NEAR(body->transform()->Position().x, 0.02f, 1e-5f);
    body->SetPosition({7, 0, 0});
    // SetPosition reaches the transform without a step, unlike MovePosition below.
    EXPECT_EQ(body->transform()->Position(), glm::vec3(7, 0, 0));
    EXPECT_NEAR(body->position().x, 7.0f, 1e-6f);

    // A kinematic platform glides to its target in one step and carries the velocity it took.
    Rigidbody* platform = Body({0, -10, 0}, "Platform");
    platform->SetIsKinematic(true);
    platform->MovePosition({1, -10, 0});
    EXPECT_EQ(platform->transform()->Position(), glm::vec3(0, -10, 0)) << "moves during the next step";
    Physics::Simulate(0.02f);
    EXPECT_NEAR(platform->transform()->Position().x, 1.0f, 1e-5f);
    // The velocity is the distance over the step time: 1 / 0.02 = 50.
    EXPECT_NEAR(platform->velocity().x, 50.0f, 1e-3f);
    Physics::Simulate(0.02f);
    EXPECT_NEAR(platform->velocity().x, 0.0f, 1e-5f) << "no target, no motion";
    EXPECT_NEAR(platform->transform()->Position().x, 1.0f, 1e-5f);

    // A child body of a moved parent follows its parent's transform (body under a moving root).
    GameObject* parent = GameObject::Create("Parent");
    // The body is placed before it gets its parent. The parent is still at the origin then, so
    // attaching leaves the child at z 0 and the later move shifts it by exactly 3.
    Rigidbody* child = Body({0, 20, 0}, "Child");
    child->SetUseGravity(false);
    child->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({0, 0, 3});
    Physics::Simulate(0.02f);
    EXPECT_NEAR(child->transform()->Position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(child->position().z, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, TimeScaleZeroStopsTheWorld) {
    Rigidbody* body = Body({0, 10, 0});
    // Steps still passes a full frame time to the loop, so frames run while no simulated time
    // passes. The scale is shared state and is set back to 1 before the last step.
    engine::Time::timeScale = 0.0f;
    Steps(10);
    EXPECT_EQ(body->transform()->Position(), glm::vec3(0, 10, 0));
    engine::Time::timeScale = 1.0f;
    Steps(1);
    EXPECT_LT(body->transform()->Position().y, 10.0f);
}

}  // namespace
}  // namespace engine_test
