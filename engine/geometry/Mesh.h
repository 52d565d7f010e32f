#pragma once
// Mesh: triangle geometry on the CPU. Renderers upload it when its version changes; mesh
// colliders read the same arrays. A mesh is shared by std::shared_ptr between the filters,
// colliders and code that use it; it is not a scene object. Copying a mesh copies its arrays and
// gives the copy a version of its own; each copy has its own GPU buffers.
//
// Every vertex array other than `vertices` is either empty or as long as `vertices`. The second
// texture coordinate channel has four components (custom graphics pack extra data in it).
// `triangles` holds three indices per triangle, wound clockwise when seen from the front (the
// usual winding of a left-handed, y-up world).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/VersionStamp.h"
#include "engine/geometry/Bounds.h"
#include "engine/geometry/GpuCache.h"

namespace engine {

class Mesh {
public:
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
    std::uint64_t version() const { return version_.value(); }
    // Grows whenever any mesh changes.
    static std::uint64_t LatestVersion();

    // Renderer use: where the renderer keeps this mesh's GPU buffers (see MeshGpu::Of).
    GpuCache& gpuCache() const { return gpu_; }

private:
    void Touch();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> uv2_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    VersionStamp<Mesh> version_;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable GpuCache gpu_;
};

}  // namespace engine
