#pragma once
// GlState: the renderer's cache of GL bindings and fixed-function state, so that draws skip
// redundant GL calls. Renderer internal; every GL call that changes cached state goes through
// here. Reset when a new context becomes current (see GpuResource::ContextReady).
#include <glad/gl.h>

#include "engine/render/RenderState.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class GlState {
public:
    static constexpr int MaxTextureUnits = 16;

    // Forgets the cache and sets the engine's fixed state: clockwise front faces, no dithering,
    // the constant values of vertex attributes a mesh may lack.
    static void Reset();

    static void UseProgram(GLuint program);
    static void BindVertexArray(GLuint vao);
    static void BindTexture(int unit, GLuint texture);
    static void BindFramebuffer(GLuint framebuffer);
    // The framebuffer bound through BindFramebuffer (0 when unknown).
    static GLuint CurrentFramebuffer();
    static void SetViewport(int x, int y, int width, int height);
    // Scissor limited to the rectangle, or off.
    static void SetScissor(bool enabled, int x, int y, int width, int height);
    static void Apply(const RenderState& state);
    static void SetDepthWrite(bool write);
    static void SetColorWrite(bool write);

    // Call before deleting an object. Deleting a bound object unbinds it in GL (a current program
    // is unbound here first); the cache must follow, or a new object that reuses the name would be
    // taken as bound.
    static void ForgetTexture(GLuint texture);
    static void ForgetProgram(GLuint program);
    static void ForgetVertexArray(GLuint vao);
    static void ForgetFramebuffer(GLuint framebuffer);

    // A 1 x 1 texture of the given colour, for texture properties that are not set.
    static GLuint BuiltinTexture(DefaultTexture which);
};

}  // namespace engine
