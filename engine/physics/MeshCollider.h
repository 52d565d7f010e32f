#pragma once
// MeshCollider: the triangles of a Mesh as a collision surface, for static geometry and
// kinematic bodies (on a dynamic body it acts as static geometry that follows the body and logs a
// warning once). Ray hits on it report the triangle index and the mesh's uv at the hit point.
//
// `sharedMesh` is set from code and shared: colliders using the same mesh at the same version
// share one collision tree. Editing the mesh (any setter bumps Mesh::version) rebuilds the
// collider before the next query or step. A mesh without triangles collides with nothing; a mesh
// whose triangle indices do not fit its vertices logs an error naming the mesh and is left out.
// The mesh is not an authored field: clones made by Instantiate start without one.
//
// A mesh whose triangles span several texels (merged voxel faces, say) can carry a texture
// lookup: ray hits then report the lookup's texture coordinate in place of the interpolated uv.
// Like the mesh it is set from code, and clones start without one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace physics_detail {
struct MeshShapeData;
}

class MeshCollider : public Collider {
public:
    static constexpr const char* ClassName = "Engine.MeshCollider";

    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // Called with a hit's point and unit surface normal in the mesh's own space (before the
    // object's scale, rotation and position); nullopt keeps the mesh's interpolated uv.
    using TextureLookup = std::function<std::optional<glm::vec2>(const glm::vec3& point, const glm::vec3& normal)>;
    const TextureLookup& textureLookup() const { return textureLookup_; }
    void SetTextureLookup(TextureLookup lookup) { textureLookup_ = std::move(lookup); }

    void Reflect(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) override;

private:
    friend class physics_detail::PhysicsWorld;

    std::shared_ptr<Mesh> sharedMesh_;
    TextureLookup textureLookup_;
    // The collision data the current shape was built from (kept for the hit's uv lookup).
    std::shared_ptr<physics_detail::MeshShapeData> data_;
    std::uint64_t builtVersion_ = 0;  // the mesh version the shape was built from; 0: none
};

}  // namespace engine
