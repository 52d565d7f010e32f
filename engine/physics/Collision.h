#pragma once
// Collision: what OnCollisionEnter / OnCollisionExit receive. It describes the other side; the
// pointers are valid during the callback only (hold a Ref to keep one).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    // The other collider.
    Collider* collider = nullptr;
    // The other collider's attached body, or null when it is static.
    Rigidbody* rigidbody = nullptr;
    // The object of the other body, or of the other collider when it has no body; and its transform.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other side's velocity minus the receiver's, taken before the step that made the contact
    // (on exit: after the step).
    glm::vec3 relativeVelocity{0.0f};
    // The touching points (empty on exit).
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
