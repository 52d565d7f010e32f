/*
 * Uploads a mesh as one interleaved vertex buffer plus an index buffer and draws it as triangles.
 * Bind comes first: it checks the context, compares versions, calls Upload when the buffers are
 * absent or stale, and leaves the vertex array bound. Draw relies on that binding and on the index
 * count and type Upload recorded, so it may follow only a Bind that returned true.
 */
#include "engine/render/MeshGpu.h"

#include <cstring>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/GlState.h"
#include "engine/render/VertexLayout.h"

namespace engine {

namespace {
// One byte buffer shared by every upload, so its capacity is reused between meshes. Its contents
// last only until the next use, and uploads must not overlap.
std::vector<std::uint8_t>& scratch() {
    static std::vector<std::uint8_t> s;
    return s;
}

template <class T>
void Put(std::uint8_t*& at, const T& value) {
    // Copying bytes avoids writing through a pointer that may not be aligned for T.
    std::memcpy(at, &value, sizeof(T));
    at += sizeof(T);
}
}  // namespace

MeshGpu::~MeshGpu() { ReleaseGpu(); }

MeshGpu& MeshGpu::Of(const Mesh& mesh) { return mesh.gpuCache().Get<MeshGpu>(); }

void MeshGpu::ReleaseGpu() {
    if (CanDeleteGpu())
        buffers_.Delete();
    else
        buffers_.Forget();
    version_ = 0;
    indexCount_ = 0;
}

bool MeshGpu::Bind(const Mesh& mesh) {
    if (!ContextReady()) return false;
    // Buffers that are no longer current are forgotten without a delete call, and clearing
    // version_ leads to a fresh upload below.
    if (buffers_.made() && !GpuCurrent()) {
        buffers_.Forget();
        version_ = 0;
    }
    // A version that failed validation is not tried again, so its error is logged once and not on
    // every draw. Changing the mesh gives it a new version and another attempt.
    if (mesh.version() == brokenVersion_) return false;
    if (!buffers_.made() || version_ != mesh.version()) {
        if (!Upload(mesh)) {
            brokenVersion_ = mesh.version();
            return false;
        }
    }
    if (indexCount_ == 0) return false;
    GlState::BindVertexArray(buffers_.vao);
    return true;
}

// The indices come from the element buffer recorded in the bound vertex array; the null pointer is
// a byte offset of 0 into it.
void MeshGpu::Draw() const { glDrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr); }

bool MeshGpu::Upload(const Mesh& mesh) {
    try {
        // Validation must precede the copy loop, which indexes every non-empty attribute array by
        // vertex number.
        mesh.Validate();
    } catch (const InvalidOperation& e) {
        Log::Error(std::string(e.what()) + "; the mesh is not drawn until fixed");
        return false;
    }
    if (!buffers_.made()) {
        buffers_.Generate();
        MarkGpuCreated();
    }
    const std::size_t n = mesh.vertexCount();
    const bool hasNormals = !mesh.normals().empty(), hasUV = !mesh.uv().empty(), hasUV2 = !mesh.uv2().empty(),
               hasColors = !mesh.colors().empty();
    // Bytes per vertex: position, normal and UV give 12 + 12 + 8 = 32, and all five attributes
    // give 52.
    const GLsizei stride = static_cast<GLsizei>(12 + (hasNormals ? 12 : 0) + (hasUV ? 8 : 0) + (hasUV2 ? 16 : 0) + (hasColors ? 4 : 0));

    std::vector<std::uint8_t>& bytes = scratch();
    bytes.resize(n * static_cast<std::size_t>(stride));
    std::uint8_t* at = bytes.data();
    // The order written here must match the order of the attribute calls below, which derive their
    // offsets from it.
    for (std::size_t i = 0; i < n; ++i) {
        Put(at, mesh.vertices()[i]);
        if (hasNormals) Put(at, mesh.normals()[i]);
        if (hasUV) Put(at, mesh.uv()[i]);
        if (hasUV2) Put(at, mesh.uv2()[i]);
        if (hasColors) Put(at, VertexLayout::PackColor(mesh.colors()[i]));
    }

    // The vertex array is bound first because it records the attribute pointers and the element
    // buffer set after it.
    GlState::BindVertexArray(buffers_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
    std::size_t offset = 0;
    auto attribute = [&](GLuint location, bool present, GLint components, GLenum type, bool normalized, std::size_t size) {
        if (!present) {
            // An earlier upload may have enabled this attribute, so it is turned off explicitly.
            // The offset does not advance: without normals, UV starts at byte 12 instead of 24.
            glDisableVertexAttribArray(location);
            return;
        }
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += size;
    };
    attribute(VertexLayout::Position, true, 3, GL_FLOAT, false, 12);
    attribute(VertexLayout::Normal, hasNormals, 3, GL_FLOAT, false, 12);
    attribute(VertexLayout::UV, hasUV, 2, GL_FLOAT, false, 8);
    attribute(VertexLayout::UV2, hasUV2, 4, GL_FLOAT, false, 16);
    attribute(VertexLayout::Colour, hasColors, 4, GL_UNSIGNED_BYTE, true, 4);

    const std::vector<std::uint32_t>& tris = mesh.triangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_.ibo);
    // With 65536 vertices the highest index is 65535, which still fits in 16 bits; one more vertex
    // needs 32-bit indices.
    if (n <= 65536) {
        // The scratch buffer can be overwritten here because glBufferData has already copied the
        // vertex bytes.
        std::vector<std::uint8_t>& idx = bytes;
        idx.resize(tris.size() * 2);
        for (std::size_t i = 0; i < tris.size(); ++i) {
            const std::uint16_t v = static_cast<std::uint16_t>(tris[i]);
            std::memcpy(idx.data() + i * 2, &v, 2);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size()), idx.data(), GL_STATIC_DRAW);
        indexType_ = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * 4), tris.data(), GL_STATIC_DRAW);
        indexType_ = GL_UNSIGNED_INT;
    }
    indexCount_ = static_cast<GLsizei>(tris.size());
    version_ = mesh.version();
    ++uploads_;
    return true;
}

}  // namespace engine
