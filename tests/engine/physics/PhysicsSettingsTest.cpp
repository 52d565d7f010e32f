// Layer names and masks, and the authored fields of the physics components as cloning sees them.
#include "engine/core/Instantiate.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::RigidbodyConstraints;

// Checks two kinds of physics settings: the table that maps layer names to bits of a mask, and the
// values that a cloned object takes over from its template. The layer test changes the shared name
// table, which PhysicsTest::TearDown resets afterwards. The clone test sets fields on a detached
// object, passes it to Instantiate, reads the same fields back from the copy, then runs fixed
// steps to see that the copied values also take effect in the physics world.
class PhysicsSettingsTest : public PhysicsTest {};

TEST_F(PhysicsSettingsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Units"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    LayerMask::SetLayerName(8, "Units");
    EXPECT_EQ(LayerMask::NameToLayer("Units"), 8);
    // A name without a layer adds no bit instead of failing: layers 8 and 4 give 256 + 16 = 272,
    // and "Nowhere" gives nothing.
    EXPECT_EQ(LayerMask::GetMask("Units", "Water", "Nowhere"), (1 << 8) | (1 << 4));
    // Layers are bits of a 32-bit mask, so 31 is the last index. Naming layer 32 throws, while
    // looking up the name of layer 40 above just returns an empty string.
    EXPECT_THROW(LayerMask::SetLayerName(32, "Nope"), engine::ArgumentOutOfRange);

    const LayerMask mask = LayerMask::GetMask("Default", "Units");
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(2));
    // Bit 0 plus bit 8: 1 + 256 = 257, or 0x101.
    EXPECT_EQ(static_cast<int>(mask), 0x101);
    EXPECT_EQ(Physics::DefaultRaycastLayers & Physics::IgnoreRaycastLayer, 0);
    EXPECT_TRUE(LayerMask(Physics::AllLayers).Contains(31));
}

TEST_F(PhysicsSettingsTest, ClonesCarryTheAuthoredFields) {
    std::unique_ptr<GameObject> templ = GameObject::CreateDetached("Unit");
    auto* body = templ->AddComponent<engine::Rigidbody>();
    body->SetMass(3.0f);
    body->SetDrag(0.5f);
    body->SetAngularDrag(2.0f);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* box = templ->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({2, 3, 4});
    box->SetIsTrigger(true);
    auto* capsule = templ->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(3.0f);
    capsule->SetDirection(2);
    // The rejected value must leave the earlier one in place, since the copy is expected to report
    // direction 2 below.
    EXPECT_THROW(capsule->SetDirection(3), engine::ArgumentOutOfRange);
    templ->AddComponent<engine::SphereCollider>()->SetRadius(0.75f);

    // glm::quat takes w first, so this is the identity rotation.
    GameObject* copy = engine::Instantiate(templ.get(), glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
    auto* b = copy->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(b->mass(), 3.0f);
    EXPECT_EQ(b->drag(), 0.5f);
    EXPECT_EQ(b->angularDrag(), 2.0f);
    EXPECT_FALSE(b->useGravity());
    EXPECT_TRUE(b->isKinematic());
    EXPECT_EQ(b->constraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* bc = copy->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(bc->center(), glm::vec3(0, 1, 0));
    EXPECT_EQ(bc->size(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(bc->isTrigger());
    auto* cc = copy->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(cc->radius(), 0.25f);
    EXPECT_EQ(cc->height(), 3.0f);
    EXPECT_EQ(cc->direction(), 2);
    EXPECT_EQ(copy->GetComponent<engine::SphereCollider>()->radius(), 0.75f);

    // The kinematic copy holds still; the trigger box (centre 1 up, 3 tall) is found where it
    // was placed.
    Steps(5);
    EXPECT_EQ(copy->transform()->Position(), glm::vec3(0, 5, 0));
    std::array<engine::Collider*, 4> found{};
    // The box centre is at y 5 + 1 = 6 and its half height is 1.5, so it spans 4.5 to 7.5. The
    // probe covers 7.35 to 7.45, above the copy's sphere, leaving the box as the one hit.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 7.4f, 0}, 0.05f, found), 1);
    EXPECT_EQ(found[0], bc);
    const engine::Bounds bounds = bc->bounds();
    EXPECT_NEAR(bounds.min.y, 4.5f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 7.5f, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine_test
