#pragma once
// ContactEvent: one trigger or collision pair that started or stopped touching in a step, as
// collected after the step and delivered afterwards by DispatchContactEvents.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

struct TouchPoint {
    glm::vec3 onA{0.0f};
    glm::vec3 onB{0.0f};
    glm::vec3 normalOnB{0.0f};  // from B toward A
    float distance = 0.0f;
};

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
    std::vector<TouchPoint> points;
};

// Sends each event to both sides, A first: to every active, enabled component on the collider's
// object and, when it is another object, on the collider's body's object. A receiver that is
// gone, dying, inactive or disabled by the time its turn comes is skipped; an event whose
// collider was freed is dropped. Exceptions from callbacks are logged.
void DispatchContactEvents(const std::vector<ContactEvent>& events);

}  // namespace engine::physics_detail
