#pragma once
// VertexHelper: the mesh builder a graphic fills in Graphic::OnPopulateMesh: vertices and
// triangles (three indices each, clockwise on screen like every front face).
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/UIVertex.h"

namespace engine {

class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(const glm::vec3& position, const Color& color, const glm::vec2& uv0, const glm::vec4& uv1 = glm::vec4(0.0f));
    // Indices of vertices added so far; throws ArgumentOutOfRange for one beyond them.
    void AddTriangle(int a, int b, int c);
    // Four vertices in order bottom-left, top-left, top-right, bottom-right; triangles (0, 1, 2)
    // and (2, 3, 0) relative to the first.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Throws ArgumentOutOfRange outside 0 .. currentVertCount() - 1.
    UIVertex GetUIVertex(int index) const;
    void SetUIVertex(const UIVertex& v, int index);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
