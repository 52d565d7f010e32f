#pragma once
// RaycastHit: what Physics::Raycast found. The pointers are valid for the rest of the frame at
// most: keep a Ref if the hit must outlive the current callback.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    // Unit surface normal at the point, facing the ray's origin side.
    glm::vec3 normal{0.0f};
    // From the ray's origin to the point.
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The collider's attached body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The body's transform when there is a body, else the collider's.
    Transform* transform = nullptr;
    // Index of the hit triangle (triangles()[3 i .. 3 i + 2]) on a MeshCollider; -1 otherwise.
    int triangleIndex = -1;
    // Barycentric weights of the hit triangle's three corners; zero when no triangle was hit.
    glm::vec3 barycentricCoordinate{0.0f};
    // The mesh's uv interpolated at the point on a MeshCollider; zero otherwise (and for meshes
    // without uv).
    glm::vec2 textureCoord{0.0f};
};

}  // namespace engine
