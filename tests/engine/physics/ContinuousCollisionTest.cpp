// Continuous collision detection: a body fast enough to cross a thin wall within one step stops
// at the wall and reports the contact, unless the pair may not collide; slow or unswept bodies
// keep the discrete step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine_test {
namespace {

// Fires a small sphere along +z at thin boxes, steps the world and then judges the flight by two
// things: the enter calls its recorder logged and how far its centre got. Speeds are chosen
// against the step length: at 200 the sphere moves 4 m per step, far more than a wall's thickness,
// so only a sweep can find the wall.
class ContinuousCollisionTest : public PhysicsTest {
protected:
    // A static wall 0.05 thick across the z axis, its near face at z = `z`.
    static engine::BoxCollider* Wall(float z, const std::string& name = "Wall") {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The box is centred on its position, so half the thickness is added: for z = 1 the wall
        // spans 1.0 to 1.05.
        go->transform()->SetPosition({0.0f, 0.0f, z + 0.025f});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({4.0f, 4.0f, 0.05f});
        return box;
    }

    // A weightless sphere of radius 0.1 at the origin flying along +z at `speed`, swept when asked.
    static engine::Rigidbody* Shot(float speed, bool swept, const std::string& name = "Shot") {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.1f);
        go->AddComponent<ContactRecorder>();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        if (swept) {
            body->SetCcdMotionThreshold(0.05f);
            body->SetCcdSweptSphereRadius(0.1f);
        }
        body->SetVelocity({0.0f, 0.0f, speed});
        return body;
    }
};

// expectHit selects both the number of enter calls and the side of the wall on which the sphere
// must stay.
struct ContinuousCollisionTest_Case {
    const char* name;
    float speed;  // metres per second; a step of 0.02 s covers speed / 50
    bool swept;
    bool expectHit;
};

TEST_F(ContinuousCollisionTest, AFastSweptBodyStopsAtAThinWallAndReportsTheContact) {
    // Sphere and wall overlap while the centre is between 0.9 and 1.15. At speed 5 the steps are
    // 0.1 m and cannot skip that range; at 200 the centre goes from 0 to 4 and never lies in it.
    const ContinuousCollisionTest_Case cases[] = {
        {"unswept, 4 m per step: the discrete step misses the wall", 200.0f, false, false},
        {"swept, 4 m per step", 200.0f, true, true},
        {"swept, 20 m per step", 1000.0f, true, true},
        {"swept but slow: the discrete step finds the wall", 5.0f, true, true},
    };
    for (const ContinuousCollisionTest_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log outlives a pass of the loop, so a hit from the previous case would otherwise be
        // counted again.
        CallLog().clear();
        engine::BoxCollider* wall = Wall(1.0f);
        engine::Rigidbody* shot = Shot(c.speed, c.swept);
        float farthest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            // The maximum is kept because a sphere that bounced back would hide at the end how far
            // it had been.
            farthest = std::max(farthest, shot->position().z);
        }
        EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Wall)"), c.expectHit ? 1 : 0);
        if (c.expectHit) {
            EXPECT_LT(farthest, 1.0f) << "the sphere's centre never reaches the wall's near face";
        } else {
            EXPECT_GT(farthest, 1.05f);
        }
        // Both must go before the next case puts a new wall and a new shot in the same places.
        engine::Object::Destroy(wall->gameObject());
        engine::Object::Destroy(shot->gameObject());
        Steps(1);
    }
}

TEST_F(ContinuousCollisionTest, ASweptBodyPassesWhatItMayNotCollideWith) {
    engine::BoxCollider* ignored = Wall(1.0f, "Ignored");
    engine::BoxCollider* trigger = Wall(3.0f, "Trigger");
    trigger->SetIsTrigger(true);
    engine::BoxCollider* layered = Wall(5.0f, "Layered");
    layered->gameObject()->layer = 9;
    engine::Rigidbody* shot = Shot(200.0f, true);
    shot->gameObject()->layer = 10;
    // Both filters are set before the first step, which alone carries the shot from 0 to 4, past
    // the first two walls.
    engine::Physics::IgnoreCollision(shot->gameObject()->GetComponent<engine::SphereCollider>(), ignored);
    engine::Physics::IgnoreLayerCollision(9, 10);
    Wall(7.0f, "Last");
    for (int i = 0; i < 60; ++i) Steps(1);
    EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Ignored)"), 0);
    EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Layered)"), 0);
    // This hit shows that the sweep was still at work after the walls it had to pass.
    EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Last)"), 1);
    EXPECT_LT(shot->position().z, 7.0f);
    // The layer setting is static and not tied to these objects, so it is undone here.
    engine::Physics::IgnoreLayerCollision(9, 10, false);
}

TEST_F(ContinuousCollisionTest, AFastSweptBodyHitsAMovingBodyBetweenTwoSteps) {
    engine::Rigidbody* target = Body({0.0f, 0.0f, 2.0f}, "Target");
    target->SetUseGravity(false);
    // Thinned to 0.1, the target has its near face at z = 1.95, while the shot covers 10 m per
    // step.
    target->gameObject()->GetComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.1f});
    target->SetVelocity({0.5f, 0.0f, 0.0f});
    engine::Rigidbody* shot = Shot(500.0f, true);
    for (int i = 0; i < 10; ++i) Steps(1);
    EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Target)"), 1);
    // Compared with the target's current position, as the hit may push the target along.
    EXPECT_LT(shot->position().z, target->position().z);
}

}  // namespace
}  // namespace engine_test
