#pragma once
// BodyState: a Rigidbody's Bullet body and what belongs to it. Owned by the Rigidbody; the world
// keeps a pointer while the body is registered.
#include <memory>
#include <vector>

#include "engine/physics/internal/Bullet.h"
#include "engine/physics/internal/PoseChain.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics_detail {

struct ColliderState;

struct BodyState {
    explicit BodyState(Rigidbody& owner_) : owner(&owner_) {}

    Rigidbody* owner;
    bool registered = false;
    bool rebuildPending = false;

    std::unique_ptr<btRigidBody> body;          // while registered
    std::unique_ptr<btCompoundShape> compound;  // null while no solid collider has a shape
    std::vector<ColliderState*> children;       // solid colliders, in compound order
    std::vector<ColliderState*> followers;      // triggers and meshes that follow the body
    bool inWorld = false;

    PoseChain chain;  // the object's transform up to the root
    Pose pose;        // the object's world pose as last pushed or written back

    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool movedByTarget = false;  // a kinematic target was applied in this step

    // Velocities set while the body is outside the world, applied when it joins.
    glm::vec3 pendingVelocity{0.0f};
    glm::vec3 pendingAngularVelocity{0.0f};

    glm::vec3 preStepVelocity{0.0f};
    bool activeBeforeStep = false;
    float dampingStep = -1.0f;  // step length the damping factors were computed for
    bool warnedDynamicMesh = false;
    std::size_t listIndex = 0;
};

}  // namespace engine::physics_detail
