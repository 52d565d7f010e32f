#pragma once
// ColliderState: a Collider's place in the physics world. Owned by the Collider; the world keeps
// a pointer while the collider is registered and drops it when the collider leaves.
//
// A registered collider is in one of three places: a child of its body's compound shape (solid
// colliders of a body), a standalone object that follows its body (triggers and meshes of a
// body), or a standalone static object (no body).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/Bullet.h"
#include "engine/physics/internal/PoseChain.h"

namespace engine {
class Collider;
class Mesh;
class MeshCollider;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;

struct ColliderState {
    explicit ColliderState(Collider& owner_) : owner(&owner_) {}

    Collider* owner;
    MeshCollider* mesh = nullptr;  // the owner, when it is a MeshCollider
    const Mesh* meshSource = nullptr;  // the mesh the shape was built from, and its version
    std::uint64_t meshVersion = 0;
    std::uint64_t id = 0;        // the owner's instance id: orders pairs deterministically
    bool registered = false;     // active and enabled, known to the world
    bool assignPending = false;  // waits for its place to be (re)computed
    bool shapeDirty = true;

    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 shapeScale{1.0f};  // the lossy scale `shape` was built for

    BodyState* body = nullptr;  // null: static
    int childIndex = -1;        // >= 0: child of body's compound
    std::unique_ptr<btCollisionObject> object;  // standalone placements
    bool inWorld = false;

    // Standalone: the object's transform up to the root. Compound child: up to the body's object.
    PoseChain chain;
    // Standalone: the object's world pose. Compound child: the pose relative to the body's object.
    Pose pose;

    std::vector<std::uint64_t> ignoredPartners;
    std::size_t listIndex = 0;

    bool IsStandalone() const { return object != nullptr; }
    bool IsCompoundChild() const { return childIndex >= 0; }
};

}  // namespace engine::physics_detail
