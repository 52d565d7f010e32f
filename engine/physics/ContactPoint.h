#pragma once
// ContactPoint: one point of a contact, as seen by the receiver of a collision callback.
#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct ContactPoint {
    // World position, midway between the two surfaces.
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider toward this one.
    glm::vec3 normal{0.0f};
    // Distance between the surfaces; negative while they penetrate.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
