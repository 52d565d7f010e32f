// Physics queries: ray casts (closest hit, mesh triangle and texture coordinate, distance, layer
// and trigger filters), sphere overlaps into a fixed buffer, and colliders entering and leaving
// the world as they are enabled, disabled, moved or destroyed.
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine_test {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

class PhysicsQueryTest : public PhysicsTest {};

const glm::vec3 Down{0.0f, -1.0f, 0.0f};

TEST_F(PhysicsQueryTest, RayOnAMeshReportsTriangleAndInterpolatedUv) {
    GameObject* tile = GameObject::Create("Tile");
    tile->transform()->SetPosition({10.0f, 2.0f, 0.0f});
    tile->AddComponent<engine::MeshCollider>()->SetSharedMesh(Quad(-1.0f, -1.0f, 1.0f, 1.0f));

    // (0.5, -0.5) in the quad's frame: u = 0.75, v = 0.25, in the second triangle (x > z).
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10.5f, 5.0f, -0.5f}, Down, hit));
    EXPECT_EQ(hit.collider->gameObject(), tile);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, tile->transform());

    // Scaled and turned by 90 degrees about y: the uv follows the mesh, not the world.
    tile->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});
    tile->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // World (11, 2, 1) is local (-0.5, 0, 0.5) after the turn (+z went to +x) and the scale.
    ASSERT_TRUE(Physics::Raycast({11.0f, 5.0f, 1.0f}, Down, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);

    // A primitive reports no triangle and no uv.
    Ground(0.0f);
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Down, hit));
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.0f));
}

TEST_F(PhysicsQueryTest, AMeshTextureLookupGetsTheHitInMeshSpaceAndReplacesTheUv) {
    GameObject* tile = GameObject::Create("Tile");
    tile->transform()->SetPosition({10.0f, 2.0f, 0.0f});
    tile->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});
    tile->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* collider = tile->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(Quad(-1.0f, -1.0f, 1.0f, 1.0f));
    std::vector<std::pair<glm::vec3, glm::vec3>> calls;
    collider->SetTextureLookup([&calls](const glm::vec3& point, const glm::vec3& normal) -> std::optional<glm::vec2> {
        calls.emplace_back(point, normal);
        if (point.x < 0.0f) return std::nullopt;
        return glm::vec2(0.9f, 0.1f);
    });

    // World (11, 2, 1) is mesh (-0.5, 0, 0.5): the lookup declines and the uv is interpolated.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({11.0f, 5.0f, 1.0f}, Down, hit));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].first.x, -0.5f, 1e-4f);
    EXPECT_NEAR(calls[0].first.y, 0.0f, 1e-4f);
    EXPECT_NEAR(calls[0].first.z, 0.5f, 1e-4f);
    EXPECT_NEAR(calls[0].second.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);

    // World (9, 2, -1) is mesh (0.5, 0, -0.5): the lookup's uv stands; the rest of the hit is the mesh's.
    ASSERT_TRUE(Physics::Raycast({9.0f, 5.0f, -1.0f}, Down, hit));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1].first.x, 0.5f, 1e-4f);
    EXPECT_NEAR(calls[1].first.z, -0.5f, 1e-4f);
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.9f, 0.1f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
}

TEST_F(PhysicsQueryTest, MeshBackFacesAndEditsFollowTheSettings) {
    auto mesh = Quad(-1.0f, -1.0f, 1.0f, 1.0f);
    GameObject* tile = GameObject::Create("Tile");
    tile->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    const glm::vec3 below{0.0f, -1.0f, 0.0f};
    EXPECT_FALSE(Physics::Raycast(below, glm::vec3(0, 1, 0), hit)) << "back faces are skipped by default";
    Physics::queriesHitBackfaces = true;
    EXPECT_TRUE(Physics::Raycast(below, glm::vec3(0, 1, 0), hit));
    Physics::queriesHitBackfaces = false;

    // Editing the mesh rebuilds the collider before the next query.
    mesh->SetVertices({{-1, 3, -1}, {-1, 3, 1}, {1, 3, 1}, {1, 3, -1}});
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Down, hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
}

// Which of three colliders on the ray counts, by distance, layer mask and trigger setting. The
// ray goes down from y = 10: a trigger on layer 4 at y = 7 (top), a solid on layer 3 at y = 4,
// the ground on layer 0 at y = 0.
struct RayCase {
    const char* name;
    float maxDistance;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // null: no hit
};

TEST_F(PhysicsQueryTest, RayFiltersByDistanceLayerAndTrigger) {
    Ground(0.0f)->gameObject()->layer = 0;
    Sphere({0, 3, 0}, 1.0f, "Solid", false, 3);
    Sphere({0, 6, 0}, 1.0f, "Trigger", true, 4);
    const int all = Physics::AllLayers;
    const std::array<RayCase, 10> cases{{
        {"nearest is the trigger", 100.0f, all, QueryTriggerInteraction::UseGlobal, true, "Trigger"},
        {"global setting skips triggers", 100.0f, all, QueryTriggerInteraction::UseGlobal, false, "Solid"},
        {"Ignore skips triggers", 100.0f, all, QueryTriggerInteraction::Ignore, true, "Solid"},
        {"Collide overrides the global setting", 100.0f, all, QueryTriggerInteraction::Collide, false, "Trigger"},
        {"too short for anything", 2.9f, all, QueryTriggerInteraction::UseGlobal, true, nullptr},
        {"reaches the trigger only", 3.5f, all, QueryTriggerInteraction::UseGlobal, true, "Trigger"},
        {"too short for the solid", 5.9f, all, QueryTriggerInteraction::Ignore, true, nullptr},
        {"mask without layers 3 and 4", 100.0f, 1 << 0, QueryTriggerInteraction::UseGlobal, true, "Ground"},
        {"mask of layer 3", 100.0f, 1 << 3, QueryTriggerInteraction::UseGlobal, true, "Solid"},
        {"empty mask", 100.0f, 0, QueryTriggerInteraction::UseGlobal, true, nullptr},
    }};
    for (const RayCase& c : cases) {
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        RaycastHit hit;
        const bool found = Physics::Raycast(engine::Ray({0, 10, 0}, Down), hit, c.maxDistance, c.layerMask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.collider->gameObject()->GetName(), c.expected) << c.name;
    }
    Physics::queriesHitTriggers = true;

    // The default mask leaves out "Ignore Raycast"; a ray from inside a shape does not hit it.
    Sphere({20, 0, 0}, 1.0f, "Hidden", false, 2);
    EXPECT_FALSE(Physics::Raycast(engine::Ray({20, 5, 0}, Down), 100.0f));
    EXPECT_TRUE(Physics::Raycast(engine::Ray({20, 5, 0}, Down), 100.0f, Physics::AllLayers));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 3, 0), Down, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "Ground");
    EXPECT_FALSE(Physics::Raycast(engine::Ray({0, -0.5f, 0}, Down), 100.0f)) << "from inside the ground box";
    EXPECT_FALSE(Physics::Raycast(engine::Ray({0, -0.5f, 0}, {1, 0, 0}), 100.0f)) << "from inside, sideways";
}

TEST_F(PhysicsQueryTest, OverlapFillsTheBufferAndDropsTheRest) {
    for (int i = 0; i < 5; ++i) Sphere({static_cast<float>(i), 0, 0}, 0.4f, "S" + std::to_string(i), false, 3);
    Sphere({2, 0, 0}, 0.4f, "OtherLayer", false, 4);
    Sphere({2, 0, 1}, 0.4f, "Trigger", true, 3);
    Sphere({30, 0, 0}, 0.4f, "Far", false, 3);

    std::array<Collider*, 3> small{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, small, 1 << 3, QueryTriggerInteraction::Ignore), 3);
    for (Collider* c : small) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->gameObject()->GetName()[0], 'S');
    }
    // The same scene gives the same order.
    std::array<Collider*, 3> again{};
    Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, again, 1 << 3, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(small, again);

    std::array<Collider*, 10> large{};
    large.fill(reinterpret_cast<Collider*>(&large));  // stale garbage from an earlier call
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, large, 1 << 3, QueryTriggerInteraction::Ignore), 5);
    for (std::size_t i = 5; i < large.size(); ++i) EXPECT_EQ(large[i], nullptr) << "unused entries are cleared";
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, large, 1 << 3), 6) << "triggers count by default";
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 5.0f, large), 7);
    // Touching counts; just apart does not.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1.0f, 0}, 0.62f, large, 1 << 3), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1.0f, 0}, 0.58f, large, 1 << 3), 0);
}

TEST_F(PhysicsQueryTest, CollidersOfOneBodyAreReportedOneByOne) {
    // A body with a solid child on layer 3 and a trigger child on layer 4; the queries tell the
    // parts apart and report the body.
    engine::Rigidbody* body = Body({0, 0, 0}, "Hull");
    body->SetUseGravity(false);
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform());
    arm->transform()->SetLocalPosition({3, 0, 0});
    arm->layer = 3;
    arm->AddComponent<engine::SphereCollider>();
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(body->transform());
    sensor->transform()->SetLocalPosition({-3, 0, 0});
    sensor->layer = 4;
    sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(3, 5, 0), Down, hit));
    EXPECT_EQ(hit.collider->gameObject(), arm);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_EQ(hit.collider->attachedRigidbody(), body);
    EXPECT_FALSE(Physics::Raycast(engine::Ray({3, 5, 0}, Down), 100.0f, 1 << 0)) << "the arm is on layer 3";

    std::array<Collider*, 4> found{};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 1.0f, found, 1 << 3), 1);
    EXPECT_EQ(found[0]->gameObject(), arm);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 1.0f, found, 1 << 0), 0);
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({-3, 0, 0}, 1.0f, found), 1);
    EXPECT_EQ(found[0]->gameObject(), sensor);
    EXPECT_EQ(found[0]->attachedRigidbody(), body);

    // Moving the body moves its trigger with it.
    body->SetPosition({0, 0, 10});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({-3, 0, 10}, 1.0f, found), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({-3, 0, 0}, 1.0f, found), 0);

    // Without the body its colliders stay where they are, as static ones.
    body->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(3, 5, 10), Down, hit));
    EXPECT_EQ(hit.collider->gameObject(), arm);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.collider->attachedRigidbody(), nullptr);
    body->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(3, 5, 10), Down, hit));
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(PhysicsQueryTest, CollidersLeaveTheWorldAtOnce) {
    engine::SphereCollider* sphere = Sphere({0, 0, 0}, 1.0f, "Sphere");
    auto hits = [] { return Physics::Raycast(engine::Ray({0, 5, 0}, Down), 100.0f); };
    ASSERT_TRUE(hits());

    sphere->SetEnabled(false);
    EXPECT_FALSE(hits()) << "disabled";
    sphere->SetEnabled(true);
    EXPECT_TRUE(hits());

    sphere->gameObject()->SetActive(false);
    EXPECT_FALSE(hits()) << "deactivated";
    sphere->gameObject()->SetActive(true);
    EXPECT_TRUE(hits());

    // Moving a static collider from code is picked up before the next query.
    sphere->transform()->SetPosition({0, 0, 10});
    EXPECT_FALSE(hits());
    sphere->transform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(hits());
    sphere->SetRadius(0.1f);
    EXPECT_FALSE(Physics::Raycast(engine::Ray({0.5f, 5, 0}, Down), 100.0f)) << "reshaped";

    GameObject::Destroy(sphere->gameObject());
    EXPECT_FALSE(hits()) << "destroyed objects are gone from the Destroy call on";
    std::array<Collider*, 2> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, found), 0);
    Frame();  // the flush frees it
    EXPECT_FALSE(hits());
}

}  // namespace
}  // namespace engine_test
