/*
 * Stores the sphere's centre and radius and builds its Bullet shape; both setters report the
 * change through ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/Bullet.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& lossyScale) {
    // Signs are dropped, so mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5. The
    // floor keeps a zero radius or scale from making an empty sphere.
    const float scale = std::max({std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)});
    return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * scale, 1e-4f));
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("center", center_);
    v.Field("radius", radius_, FieldRule::NonNegative());
}

}  // namespace engine
