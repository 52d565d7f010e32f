#pragma once
// MeshShapeData: a Mesh's triangles copied into Bullet's layout with their collision tree, shared
// by every MeshCollider that uses the same mesh at the same version. Colliders hold it by
// shared_ptr; the cache only remembers it weakly.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/internal/Bullet.h"

namespace engine {
class Mesh;
}

namespace engine::physics_detail {

struct MeshShapeData {
    std::uint64_t version = 0;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    std::vector<glm::vec2> uv;  // empty when the mesh has none
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;

    ~MeshShapeData();

    // The data for `mesh` at its current version, built on first use. Null when the mesh has no
    // triangles or cannot be used (an error naming the mesh is logged once per version).
    static std::shared_ptr<MeshShapeData> For(const Mesh& mesh);
    // Forgets the cache (world reset).
    static void ClearCache();
};

}  // namespace engine::physics_detail
