/*
 * Keeps a CPU copy of the frame values and mirrors it into one uniform buffer at binding 0,
 * created by the first Set that finds a context and rewritten in place afterwards.
 */
#include "engine/render/FrameUniforms.h"

#include <glad/gl.h>

namespace engine {

// 3 matrices of 64 bytes and 8 vectors of 16 make 320 bytes, with no std140 padding between them.
static_assert(sizeof(FrameData) == 3 * 64 + 8 * 16, "FrameData must match the std140 block VoltrikFrame");

FrameUniforms& FrameUniforms::Shared() {
    static FrameUniforms uniforms;
    return uniforms;
}

FrameUniforms::~FrameUniforms() { ReleaseGpu(); }

void FrameUniforms::ReleaseGpu() {
    if (buffer_ != 0 && CanDeleteGpu()) {
        GLuint b = buffer_;
        glDeleteBuffers(1, &b);
    }
    buffer_ = 0;
}

void FrameUniforms::Set(const FrameData& data) {
    // Stored before the context check, so current() returns the new values even without a context.
    data_ = data;
    if (!ContextReady()) return;
    if (buffer_ != 0 && !GpuCurrent()) buffer_ = 0;
    if (buffer_ == 0) {
        GLuint b = 0;
        glGenBuffers(1, &b);
        buffer_ = b;
        MarkGpuCreated();
        glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameData), &data_, GL_DYNAMIC_DRAW);
    } else {
        glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameData), &data_);
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer_);
}

}  // namespace engine
