/*
 * Shows how a collider leads to a game object: Find takes the collider, reads the ObjectLink
 * beside it and gives the target if it has the requested type, else null. One test reaches its
 * colliders by raycast, the other points a single link at different targets and then destroys the
 * last.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/Objects/UnitWorld.h"
#include "Voltrik/Components/ObjectLink.h"

namespace VoltrikTest {
namespace {

using Voltrik::Components::ObjectLink;
using Voltrik::Unit;

class ObjectLinkTest : public UnitWorld {};

TEST_F(ObjectLinkTest, AColliderReachesItsUnitOnlyThroughALink) {
    Unit* unit = MakeUnit({0, 0, 5});
    engine::GameObject* hull = engine::GameObject::Create("Hull");
    hull->transform()->SetParent(unit->transform(), false);
    // Raised by 2 so that a ray at height 2 meets the hull and one at height 0 meets the unit's
    // own box.
    hull->transform()->SetLocalPosition({0, 2, 0});
    hull->AddComponent<engine::BoxCollider>();
    hull->AddComponent<ObjectLink>()->target = engine::Ref<engine::Object>(unit);
    Steps(1);

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(0, 2, 0), glm::vec3(0, 0, 1), hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject(), hull);
    EXPECT_EQ(ObjectLink::Find<Unit>(hit.collider), unit);
    // The same link also answers for Obj, so the requested type need not be the target's exact
    // one.
    EXPECT_EQ(ObjectLink::Find<Obj>(hit.collider), unit);

    // The unit's own box has no link: it stands for nothing.
    ASSERT_TRUE(engine::Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject(), unit->gameObject());
    EXPECT_EQ(ObjectLink::Find<Unit>(hit.collider), nullptr);
    EXPECT_EQ(ObjectLink::Find<Unit>(nullptr), nullptr);
}

TEST_F(ObjectLinkTest, ALinkToSomethingElseOrToAGoneUnitFindsNothing) {
    Unit* unit = MakeUnit({0, 0, 0});
    engine::BoxCollider* wall = Ground(-5.0f);
    auto* link = wall->gameObject()->AddComponent<ObjectLink>();
    // The link works but its target is no Unit, so the result depends on the type asked for.
    link->target = engine::Ref<engine::Object>(wall->gameObject());
    EXPECT_EQ(ObjectLink::Find<Unit>(wall), nullptr);
    EXPECT_EQ(ObjectLink::Find<engine::GameObject>(wall), wall->gameObject());

    link->target = engine::Ref<engine::Object>(unit);
    EXPECT_EQ(ObjectLink::Find<Unit>(wall), unit);
    engine::Object::Destroy(unit->gameObject());
    Frame();
    EXPECT_EQ(ObjectLink::Find<Unit>(wall), nullptr);
}

}  // namespace
}  // namespace VoltrikTest
