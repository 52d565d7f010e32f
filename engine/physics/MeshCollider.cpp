/*
 * Gives each mesh collider its own scaled wrapper around triangle data obtained from
 * MeshShapeData.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/internal/Bullet.h"
#include "engine/physics/internal/MeshShapeData.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

MeshCollider::MeshCollider() = default;
// The Bullet shape points into data_, so it must leave the world before the members are destroyed.
MeshCollider::~MeshCollider() { LeaveWorld(); }

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& lossyScale) {
    // The version is recorded even when no data results, so it also marks a mesh that was tried
    // and gave no shape.
    builtVersion_ = sharedMesh_ ? sharedMesh_->version() : 0;
    data_ = sharedMesh_ ? physics_detail::MeshShapeData::For(*sharedMesh_) : nullptr;
    if (!data_) return nullptr;
    return std::make_unique<btScaledBvhTriangleMeshShape>(data_->shape.get(), physics_detail::ToBt(lossyScale));
}

void MeshCollider::Reflect(FieldVisitor& v) { Collider::Reflect(v); }

}  // namespace engine
