#pragma once
// Mesh: triangle geometry on the CPU. Renderers upload it when its version changes; mesh
// colliders read the same arrays. A mesh is shared by std::shared_ptr between the filters,
// colliders and code that use it; it is not a scene object. Copying a mesh copies its arrays;
// each copy has its own GPU buffers.
//
// Every vertex array other than `vertices` is either empty or as long as `vertices`. The second
// texture coordinate channel has four components (custom graphics pack extra data in it).
// `triangles` holds three indices per triangle, wound clockwise when seen from the front (the
// usual winding of a left-handed, y-up world).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

class MeshGpu;

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh();

    std::string name;

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& uv2() const { return uv2_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    // Setters bump `version`. SetTriangles checks every index against the vertex count and throws
    // ArgumentOutOfRange naming the first bad one; the other arrays must match the vertex count
    // (or be empty) by the time the mesh is drawn or used by a collider, see Validate.
    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    void SetUV(std::vector<glm::vec2> uv);
    void SetUV2(std::vector<glm::vec4> uv2);
    void SetColors(std::vector<Color> c);
    void SetTriangles(std::vector<std::uint32_t> indices);
    void Clear();

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    // Box around the vertices (cached until the next change).
    Bounds bounds() const;

    // Throws InvalidOperation when an attribute array's length differs from the vertex count or
    // the index count is not a multiple of three.
    void Validate() const;

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return triangles_.size() / 3; }
    // Changes on every modification; caches compare it to know when to rebuild.
    std::uint64_t version() const { return version_; }
    // Grows whenever any mesh changes.
    static std::uint64_t LatestVersion();

    // Renderer use: this mesh's GPU buffers, made on first request.
    MeshGpu& Gpu() const;

private:
    void Touch();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> uv2_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    std::uint64_t version_ = 0;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable std::unique_ptr<MeshGpu> gpu_;
};

}  // namespace engine
