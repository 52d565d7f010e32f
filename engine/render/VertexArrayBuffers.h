#pragma once
// VertexArrayBuffers: the GL names of one vertex array with its vertex and index buffer, as a
// GpuResource that draws geometry holds them. Renderer internal. The holder decides when its
// names may be deleted (GpuResource::CanDeleteGpu); this only makes and frees them together.
#include <glad/gl.h>

namespace engine {

struct VertexArrayBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;

    bool made() const { return vao != 0; }
    // Makes the three names (a context must be current).
    void Generate();
    // Deletes the names (in the context that made them) and zeroes them.
    void Delete();
    // Zeroes the names without deleting them (their context is gone and took them along).
    void Forget() { vao = vbo = ibo = 0; }
};

}  // namespace engine
