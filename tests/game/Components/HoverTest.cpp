/*
 * Checks a hover spring that pushes a body away from the ground, first as plain arithmetic and
 * then through physics steps. Push turns a measured ground distance into a force and stores that
 * distance in lastAlt, which the next step's damping compares against. Because of this carried
 * state, tests that need a known force set lastAlt right before stepping. The stepped tests then
 * read the force back from the body's velocity, or from the height at which it settles.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/Hover.h"

namespace VoltrikTest {
namespace {

using Voltrik::Components::Hover;

class HoverTest : public UnitWorld {
protected:
    // A hover at `point` of a 10 kg body at `height`, without gravity, against the ground layer,
    // past its first step (components step only once started) and at rest again.
    Hover* MakeHover(float height, const glm::vec3& point = {0, 0, 0}) {
        // Gravity is off so that any velocity after a step comes from the hover alone. The body is
        // put back at rest after the first step, but lastAlt is not reset.
        engine::Rigidbody* body = Body({0, height, 0});
        body->SetMass(10.0f);
        body->SetUseGravity(false);
        auto* hover = body->gameObject()->AddComponent<Hover>();
        hover->rigidBody = body;
        hover->layerMask = 1 << GroundLayer;
        hover->position = point;
        Steps(1);
        body->SetPosition({0, height, 0});
        body->SetRotation(glm::quat(1, 0, 0, 0));
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        return hover;
    }
};

// f = max(0, strength * (hoverAlt - d) + dampening * (lastAlt - d)) with hoverAlt 3, strength
// 4000, dampening 10000; the damping term is the altitude change, not a rate.
TEST_F(HoverTest, SpringValues) {
    struct Case {
        const char* name;
        float lastAlt;
        float d;
        float force;
    };
    // Pressed and sinking: 4000 * (3 - 2) + 10000 * (3 - 2) = 14000. Rising: 4000 * 0.5 - 10000 *
    // 0.5 = -3000, cut to 0, so the hover never pulls the body down. First contact at 3: the
    // spring gives 0 and the drop from 3.3 gives 3000.
    const Case cases[] = {
        {"at rest altitude, still", 3.0f, 3.0f, 0.0f},
        {"pressed 1 down and sinking 1", 3.0f, 2.0f, 14000.0f},
        {"pressed 1 down, still", 2.0f, 2.0f, 4000.0f},
        {"rising faster than the spring pushes: never negative", 2.0f, 2.5f, 0.0f},
        {"first contact after no ground", 3.3f, 3.0f, 3000.0f},
        {"first contact deep", 3.3f, 1.0f, 4000.0f * 2.0f + 10000.0f * 2.3f},
    };
    // Attached to no object: Push needs only the component's own fields, here at their defaults.
    Hover hover;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hover.lastAlt = c.lastAlt;
        EXPECT_NEAR(hover.Push(c.d), c.force, 0.05f);
        // The new distance is stored even when the force was cut to 0.
        EXPECT_FLOAT_EQ(hover.lastAlt, c.d);
    }
}

TEST_F(HoverTest, PushesTheBodyUpByTheSpringForceOverTheStep) {
    LayerGround(0.0f);
    Hover* hover = MakeHover(2.0f);
    // Equal to the ground distance, so the damping term is 0 and only the spring's 4000 * (3 - 2)
    // remains.
    hover->lastAlt = 2.0f;
    Steps(1);
    // 4000 N on 10 kg for one step.
    const glm::vec3 v = hover->rigidBody->velocity();
    EXPECT_NEAR(v.y, 4000.0f / 10.0f * engine::Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hover->lastAlt, 2.0f);
}

TEST_F(HoverTest, NoGroundWithinReachPushesNothingAndCountsAsHigherAltitude) {
    LayerGround(0.0f);
    Hover* hover = MakeHover(3.5f);
    Steps(1);
    // With no ground found, lastAlt becomes 1.1 times the hover altitude, so a later contact
    // counts as sinking and is damped.
    EXPECT_FLOAT_EQ(hover->lastAlt, 3.0f * 1.1f);
    EXPECT_NEAR(glm::length(hover->rigidBody->velocity()), 0.0f, 1e-5f);
}

TEST_F(HoverTest, GroundOutsideTheLayerMaskIsNoGround) {
    Ground(0.0f);  // on the default layer
    // At 2 the ground is near enough to push; only the mask rules it out. The 2 in lastAlt must
    // give way to the fallback 3.3.
    Hover* hover = MakeHover(2.0f);
    hover->lastAlt = 2.0f;
    Steps(1);
    EXPECT_FLOAT_EQ(hover->lastAlt, 3.3f);
    EXPECT_NEAR(glm::length(hover->rigidBody->velocity()), 0.0f, 1e-5f);
}

TEST_F(HoverTest, PushesAlongTheTiltedUpAxisAtItsPoint) {
    LayerGround(0.0f);
    Hover* hover = MakeHover(2.0f, {0.5f, 0, 0});
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    // Transform and body both get the tilt, so that Point(), read before the step, agrees with
    // what the step uses.
    hover->transform()->SetRotation(tilt);
    hover->rigidBody->SetRotation(tilt);
    const glm::vec3 point = hover->Point();
    EXPECT_NEAR(point.x, 0.5f * std::cos(glm::radians(20.0f)), 1e-5f);
    EXPECT_NEAR(point.y, 2.0f + 0.5f * std::sin(glm::radians(20.0f)), 1e-5f);
    hover->lastAlt = point.y;
    Steps(1);
    const glm::vec3 v = hover->rigidBody->velocity();
    const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
    // The cross product of two unit vectors is also zero when they are opposite, so the dot
    // product below settles the sign.
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(v), up)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(v, up), 0.0f);
    EXPECT_GT(glm::length(hover->rigidBody->angularVelocity()), 0.0f);  // off-centre push turns it
}

TEST_F(HoverTest, FourPointsHoldAFallingBodyNearItsRestAltitude) {
    LayerGround(0.0f);
    engine::Rigidbody* body = Body({0, 3.5f, 0});
    body->SetMass(20.0f);
    // One hover per corner, each with its own lastAlt, so a lower corner is pushed harder and the
    // body levels itself. Gravity stays on here.
    for (const glm::vec3& p : {glm::vec3(1, 0, 1), glm::vec3(-1, 0, 1), glm::vec3(1, 0, -1), glm::vec3(-1, 0, -1)}) {
        auto* hover = body->gameObject()->AddComponent<Hover>();
        hover->rigidBody = body;
        hover->layerMask = 1 << GroundLayer;
        hover->position = p;
        hover->strength = 400.0f;
        hover->dampening = 1000.0f;
    }
    // Enough steps for the fall from 3.5 to die out. The expected sag is 196.2 / 1600, about 0.12,
    // so the body rests near 2.88.
    Steps(400);
    // At rest each point carries a quarter of the weight: 4 * 400 * (3 - d) = 20 * 9.81.
    EXPECT_NEAR(body->position().y, 3.0f - 20.0f * 9.81f / 1600.0f, 0.05f);
    EXPECT_NEAR(glm::dot(body->transform()->Up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace VoltrikTest
