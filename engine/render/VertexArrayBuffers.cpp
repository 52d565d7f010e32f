#include "engine/render/VertexArrayBuffers.h"

#include "engine/render/GlState.h"

namespace engine {

void VertexArrayBuffers::Generate() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
}

void VertexArrayBuffers::Delete() {
    if (vao != 0) {
        GlState::ForgetVertexArray(vao);
        glDeleteVertexArrays(1, &vao);
    }
    // The element buffer binding belongs to the vertex array, which is gone: no stale name stays
    // bound.
    if (vbo != 0) glDeleteBuffers(1, &vbo);
    if (ibo != 0) glDeleteBuffers(1, &ibo);
    Forget();
}

}  // namespace engine
