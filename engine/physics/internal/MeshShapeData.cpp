/*
 * Builds Bullet's static triangle tree from a mesh and shares it between callers that ask for the
 * same mesh version. For first looks for a live entry in the weak cache, then for an earlier
 * rejection, and only then checks the indices, copies the arrays and builds the tree. The two
 * static tables are the only shared state, and both are keyed by mesh version, so an edited mesh
 * with a new version starts afresh.
 */
#include "engine/physics/internal/MeshShapeData.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"

namespace engine::physics_detail {

namespace {

// Keyed by version alone: versions are unique across all meshes.
std::unordered_map<std::uint64_t, std::weak_ptr<MeshShapeData>>& Cache() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<MeshShapeData>> cache;
    return cache;
}
std::unordered_set<std::uint64_t>& Rejected() {
    static std::unordered_set<std::uint64_t> rejected;
    return rejected;
}

// Bullet follows the indices into the vertex array without checking them, so each one has to be
// below the vertex count: with 4 vertices, index 3 passes and 4 rejects the mesh. The check stops
// at the first bad index, which gives one log line per mesh.
bool Usable(const Mesh& mesh) {
    const std::size_t n = mesh.vertexCount();
    if (mesh.triangles().size() % 3 != 0) {
        Log::Error("[MeshCollider] Mesh \"" + mesh.name + "\": " + std::to_string(mesh.triangles().size()) +
                   " triangle indices is not a multiple of three; the collider is left out");
        return false;
    }
    for (std::size_t i = 0; i < mesh.triangles().size(); ++i) {
        if (mesh.triangles()[i] >= n) {
            Log::Error("[MeshCollider] Mesh \"" + mesh.name + "\": triangle index " + std::to_string(i) + " is " +
                       std::to_string(mesh.triangles()[i]) + ", but the mesh has " + std::to_string(n) +
                       " vertices; the collider is left out");
            return false;
        }
    }
    return true;
}

}  // namespace

MeshShapeData::~MeshShapeData() {
    // The tree points into the arrays: it goes first.
    shape.reset();
    array.reset();
}

std::shared_ptr<MeshShapeData> MeshShapeData::For(const Mesh& mesh) {
    if (mesh.triangles().empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(mesh.version()); it != cache.end()) {
        // An entry can outlast its data, since it is weak. A failed lock means the last collider
        // has let go, so the entry is dropped and the tree is built again below.
        if (auto live = it->second.lock()) return live;
        cache.erase(it);
    }
    if (Rejected().count(mesh.version())) return nullptr;
    if (!Usable(mesh)) {
        // Remembering the version keeps a bad mesh from being scanned and logged again on later
        // calls.
        Rejected().insert(mesh.version());
        return nullptr;
    }
    if (cache.size() > 64) {
        // Only expired entries go; live ones stay even if the table remains above 64.
        for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    }

    auto data = std::make_shared<MeshShapeData>();
    data->version = mesh.version();
    data->vertices = mesh.vertices();
    data->indices.assign(mesh.triangles().begin(), mesh.triangles().end());
    // One coordinate per vertex or none: readers index uv with vertex indices and test only
    // whether it is empty.
    if (mesh.uv().size() == mesh.vertexCount()) data->uv = mesh.uv();

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    // Bullet keeps these raw pointers and does not copy, so vertices and indices must not be
    // resized or reassigned once the tree exists.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(data->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->array = std::make_unique<btTriangleIndexVertexArray>();
    data->array->addIndexedMesh(part, PHY_INTEGER);
    // The first flag asks for compressed tree nodes, the second builds the tree at once.
    data->shape = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
    cache[data->version] = data;
    return data;
}

// Data still held by colliders stays valid; only the lookup is lost, so the next request for the
// same version builds a second copy.
void MeshShapeData::ClearCache() {
    Cache().clear();
    Rejected().clear();
}

}  // namespace engine::physics_detail
