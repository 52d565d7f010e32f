/*
 * Collects vertices and triangle indices in two growing lists. Triangles refer to vertices by
 * position in the list, so vertices go in first and a triangle naming a missing one is refused.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const glm::vec3& position, const Color& color, const glm::vec2& uv0, const glm::vec4& uv1) {
    vertices_.push_back({position, color, uv0, uv1});
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    // All three indices are checked before one is stored, so a throw leaves the index list
    // unchanged and still a multiple of three.
    for (int i : {a, b, c})
        if (i < 0 || i >= currentVertCount())
            throw ArgumentOutOfRange("[VertexHelper] AddTriangle: vertex " + std::to_string(i) + " does not exist; " +
                                     std::to_string(currentVertCount()) + " vertices were added");
    indices_.push_back(static_cast<std::uint32_t>(a));
    indices_.push_back(static_cast<std::uint32_t>(b));
    indices_.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Taken before the push, so the quad's indices start at its own corners: with 4 vertices
    // present, the triangles are (4, 5, 6) and (6, 7, 4).
    const int first = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

UIVertex VertexHelper::GetUIVertex(int index) const {
    if (index < 0 || index >= currentVertCount())
        throw ArgumentOutOfRange("[VertexHelper] vertex " + std::to_string(index) + " does not exist; " +
                                 std::to_string(currentVertCount()) + " vertices were added");
    return vertices_[static_cast<std::size_t>(index)];
}

// GetUIVertex is called only for its range check; its copy is dropped.
void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
    (void)GetUIVertex(index);
    vertices_[static_cast<std::size_t>(index)] = v;
}

}  // namespace engine
