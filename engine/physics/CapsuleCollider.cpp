/*
 * Builds a Bullet capsule from a radius, a cap-to-cap height and an axis. Each setter stores its
 * value and calls ShapeChanged, which marks the shape out of date; CreateShape later reads all the
 * fields together with the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/physics/internal/Bullet.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2)
        throw ArgumentOutOfRange("[CapsuleCollider] direction " + std::to_string(direction) +
                                 " is not an axis; use 0 (x), 1 (y) or 2 (z)");
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& lossyScale) {
    // Reflect hands direction_ to the visitor without passing through SetDirection, so it is
    // clamped before it indexes s.
    const int axis = std::clamp(direction_, 0, 2);
    const glm::vec3 s = glm::abs(lossyScale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(std::abs(radius_) * across, 1e-4f);
    // Bullet wants the length between the cap centres, so both radii come off. With the default
    // fields and scale (1, 3, 2), radius is 0.5 * 2 = 1 and cylinder is 2 * 3 - 2 = 4.
    const float cylinder = std::max(0.0f, std::abs(height_) * s[axis] - 2.0f * radius);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("center", center_);
    v.Field("radius", radius_, FieldRule::NonNegative());
    v.Field("height", height_, FieldRule::NonNegative());
    v.Field("direction", direction_, FieldRule::Range(0, 2));  // x, y or z
}

}  // namespace engine
