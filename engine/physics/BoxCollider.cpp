/*
 * Builds a Bullet box from the size and the world scale, and reports changes of centre or size
 * through ShapeChanged. The centre plays no part in the shape made here.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/physics/internal/Bullet.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& lossyScale) {
    // Bullet takes half extents. A mirrored scale counts as positive, so size 1 at scale -2 gives
    // 1, and the floor keeps a flat box from having zero thickness.
    const glm::vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("center", center_);
    v.Field("size", size_, FieldRule::NonNegative());
}

}  // namespace engine
