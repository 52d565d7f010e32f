#pragma once
// Hover: one damped spring that holds a point of a body `hoverAlt` above the ground. Each physics
// step it casts a ray straight down from the point, of length `hoverAlt`, against `layerMask`,
// and pushes the body along the object's up axis at that point with
//     f = max(0, strength * (hoverAlt - d) + dampening * (lastAlt - d))
// where d is the hit distance and lastAlt the one of the previous step (1.1 * hoverAlt after a
// step without ground). Without ground it pushes nothing. A unit may carry several.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace Voltrik::Components {

class Hover : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Hover";

    engine::Ref<engine::Rigidbody> rigidBody;
    engine::LayerMask layerMask;
    // In the object's local frame, rotated with the object but not scaled.
    glm::vec3 position{0.0f};
    float hoverAlt = 3.0f;
    float strength = 4000.0f;
    float dampening = 10000.0f;
    float lastAlt = 0.0f;

    // The hover point in world space.
    glm::vec3 Point() const;
    // The push of a ground hit at distance `d`, and the altitude it records; public for the tests
    // of the spring's values.
    float Push(float d);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void FixedUpdate() override;
};

}  // namespace Voltrik::Components
