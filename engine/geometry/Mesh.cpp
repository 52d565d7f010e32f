/*
 * Stores the mesh's arrays and gives the mesh a new version after each change, so caches keyed by
 * the version know to rebuild. The bounding box here is one such cache, refilled on request.
 * Vertices go in before triangles, because indices are checked against the vertices present at
 * that moment. The other arrays may arrive in any order, and their lengths are compared only in
 * Validate.
 */
#include "engine/geometry/Mesh.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Exceptions.h"

namespace engine {

void Mesh::Touch() { version_.Touch(); }

std::uint64_t Mesh::LatestVersion() { return VersionStamp<Mesh>::Latest(); }

void Mesh::SetVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v); Touch(); }
void Mesh::SetNormals(std::vector<glm::vec3> n) { normals_ = std::move(n); Touch(); }
void Mesh::SetUV(std::vector<glm::vec2> uv) { uv_ = std::move(uv); Touch(); }
void Mesh::SetUV2(std::vector<glm::vec4> uv2) { uv2_ = std::move(uv2); Touch(); }
void Mesh::SetColors(std::vector<Color> c) { colors_ = std::move(c); Touch(); }

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    // The whole list is checked before anything is stored, so a throw leaves the old triangles and
    // version as they were.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices_.size())
            throw ArgumentOutOfRange("[Mesh] " + name + ": triangle index " + std::to_string(i) + " is " +
                                     std::to_string(indices[i]) + ", but the mesh has " +
                                     std::to_string(vertices_.size()) + " vertices");
    }
    triangles_ = std::move(indices);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    triangles_.clear();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out of the front.
        const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is twice as long as the triangle's area, so adding it unnormalised
        // lets larger triangles pull the normal harder.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (glm::vec3& v : n) {
        const float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, gets +y instead of a division by
        // zero.
        v = len > 0.0f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(n);
    Touch();
}

Bounds Mesh::bounds() const {
    // Version 0 means never touched and equals the initial boundsVersion_, so it can't count as a
    // cache hit.
    if (boundsVersion_ == version() && version() != 0) return bounds_;
    Bounds b;
    if (!vertices_.empty()) {
        // Starts inside out so that the first vertex replaces both corners; without vertices the
        // zero box stays.
        b = {glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
        for (const glm::vec3& v : vertices_) {
            b.min = glm::min(b.min, v);
            b.max = glm::max(b.max, v);
        }
    }
    bounds_ = b;
    boundsVersion_ = version();
    return b;
}

void Mesh::Validate() const {
    const std::size_t n = vertices_.size();
    auto check = [&](std::size_t size, const char* what) {
        if (size != 0 && size != n)
            throw InvalidOperation("[Mesh] " + name + ": " + what + " has " + std::to_string(size) +
                                   " entries for " + std::to_string(n) + " vertices");
    };
    check(normals_.size(), "normals");
    check(uv_.size(), "uv");
    check(uv2_.size(), "uv2");
    check(colors_.size(), "colors");
    if (triangles_.size() % 3 != 0)
        throw InvalidOperation("[Mesh] " + name + ": " + std::to_string(triangles_.size()) +
                               " triangle indices is not a multiple of three");
}

}  // namespace engine
