/*
 * Streams CPU-built triangles through one vertex array and its two buffers, which are created on
 * the first draw that has a context and refilled on later ones. Draw drops handles left from an
 * older context generation, builds the attribute setup when there is none, then uploads and draws.
 * ReleaseGpu leaves the handles empty, so the next Draw builds them again.
 */
#include "engine/render/DynamicGeometry.h"

#include <cstddef>

#include "engine/render/GlState.h"

namespace engine {

DynamicGeometry& DynamicGeometry::Shared() {
    static DynamicGeometry geometry;
    return geometry;
}

DynamicGeometry::~DynamicGeometry() { ReleaseGpu(); }

void DynamicGeometry::ReleaseGpu() {
    // Handles of another context could name unrelated objects in the current one, so those are
    // dropped without a GL delete.
    if (CanDeleteGpu())
        buffers_.Delete();
    else
        buffers_.Forget();
}

void DynamicGeometry::Draw(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty() || !ContextReady()) return;
    if (buffers_.made() && !GpuCurrent()) buffers_.Forget();
    if (!buffers_.made()) {
        buffers_.Generate();
        MarkGpuCreated();
        // The attribute pointers and the index buffer binding set below are recorded in the bound
        // vertex array, so it comes first.
        GlState::BindVertexArray(buffers_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_.ibo);
        const GLsizei stride = sizeof(DynamicVertex);
        glEnableVertexAttribArray(VertexLayout::Position);
        glVertexAttribPointer(VertexLayout::Position, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
        glEnableVertexAttribArray(VertexLayout::UV);
        glVertexAttribPointer(VertexLayout::UV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
        glEnableVertexAttribArray(VertexLayout::Colour);
        glVertexAttribPointer(VertexLayout::Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    }
    // Must precede the index upload: the GL_ELEMENT_ARRAY_BUFFER binding belongs to the vertex
    // array, so with another one bound the upload would miss this index buffer.
    GlState::BindVertexArray(buffers_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
    // A fresh store per draw lets the driver keep the previous one in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
