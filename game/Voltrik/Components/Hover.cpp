/*
 * Computes a hover spring's force from one downward ray per physics step. FixedUpdate casts the
 * ray, Push turns the hit distance into a force, and lastAlt carries the altitude over to the next
 * step's damping.
 */
#include "Voltrik/Components/Hover.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

namespace {
const glm::vec3 Down{0.0f, -1.0f, 0.0f};
}

glm::vec3 Hover::Point() const {
    const engine::Transform* t = transform();
    return t->Position() + t->Rotation() * position;
}

float Hover::Push(float d) {
    // With the defaults, d = 2.5 after 2.6 gives 4000 * 0.5 + 10000 * 0.1 = 3000. The damping uses
    // the change per step, not per second, so its effect depends on the step length.
    const float f = strength * (hoverAlt - d) + dampening * (lastAlt - d);
    lastAlt = d;
    // A body rising fast makes the sum negative; the clamp keeps the spring from pulling it down.
    return std::max(f, 0.0f);
}

void Hover::FixedUpdate() {
    const glm::vec3 p = Point();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p, Down, hit, hoverAlt, layerMask.value)) {
        lastAlt = hoverAlt * 1.1f;
        return;
    }
    const float f = Push(hit.distance);
    if (engine::Rigidbody* body = rigidBody.Get())
        body->AddForceAtPosition(transform()->Up() * f, p, engine::ForceMode::Force);
}

void Hover::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("rigidBody", rigidBody);
    v.Field("layerMask", layerMask.value);
    v.Field("position", position);
    v.Field("hoverAlt", hoverAlt, engine::FieldRule::NonNegative());
    v.Field("strength", strength, engine::FieldRule::NonNegative());
    v.Field("dampening", dampening, engine::FieldRule::NonNegative());
}

}  // namespace Voltrik::Components
