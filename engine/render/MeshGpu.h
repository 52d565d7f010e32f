#pragma once
// MeshGpu: the vertex array and buffers of one Mesh, uploaded again whenever the mesh's version
// changes. Kept in its mesh's GpuCache, so it lives as long as the mesh. Renderer internal.
#include <cstdint>

#include <glad/gl.h>

#include "engine/render/GpuResource.h"
#include "engine/render/VertexArrayBuffers.h"

namespace engine {

class Mesh;

class MeshGpu final : public GpuResource {
public:
    MeshGpu() = default;
    ~MeshGpu() override;

    // The buffers of `mesh`, made on first request.
    static MeshGpu& Of(const Mesh& mesh);

    // Uploads `mesh` if needed and binds its vertex array. False (after one error per broken
    // version) when the mesh's arrays disagree, when it has no triangles, or without a context.
    bool Bind(const Mesh& mesh);
    // Draws every triangle of the mesh bound last.
    void Draw() const;
    // Uploads so far (tests).
    int uploads() const { return uploads_; }

protected:
    void ReleaseGpu() override;

private:
    bool Upload(const Mesh& mesh);

    VertexArrayBuffers buffers_;
    std::uint64_t version_ = 0;
    std::uint64_t brokenVersion_ = 0;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
    int uploads_ = 0;
};

}  // namespace engine
