/*
 * Shadows GL state in one file-wide cache and calls GL only when a request differs from what the
 * cache holds. Entries start as unknown, so the first request after Reset goes through to GL. The
 * cache is right only while the state it covers is changed through these methods, and while
 * objects are forgotten here before they are deleted. The small built-in textures are made on
 * demand and use the same binding path.
 */
#include "engine/render/GlState.h"

#include <array>
#include <cstdint>

#include "engine/platform/GlFlavour.h"
#include "engine/render/GpuResource.h"
#include "engine/render/VertexLayout.h"

namespace engine {

namespace {

// Differs from 0, which is a real request (bind nothing), so an unknown entry still lets a bind of
// 0 through to GL.
constexpr GLuint Unknown = 0xFFFFFFFFu;

// In the int flags -1 means unknown, 0 off and 1 on. The rectangles start at -1 in each part, and
// since GL accepts no negative width or height, no valid request matches them by accident.
struct Cache {
    GLuint program = Unknown;
    GLuint vao = Unknown;
    GLuint framebuffer = Unknown;
    int activeUnit = -1;
    std::array<GLuint, GlState::MaxTextureUnits> textures{};
    int viewport[4] = {-1, -1, -1, -1};
    int scissorEnabled = -1;
    int scissor[4] = {-1, -1, -1, -1};
    int blend = -1;
    // These two mean nothing until blendFuncKnown is true; every BlendFactor is a valid request,
    // so none can stand for unknown. depthFunc and depthFuncKnown work the same way.
    BlendFactor src = BlendFactor::One, dst = BlendFactor::Zero;
    bool blendFuncKnown = false;
    int depthWrite = -1;
    int depthTestEnabled = -1;
    CompareFunction depthFunc = CompareFunction::Always;
    bool depthFuncKnown = false;
    int cullEnabled = -1;
    // Off doubles as "no face sent yet", because Apply compares this field only when culling is
    // on.
    CullMode cullFace = CullMode::Off;
    int colorWrite = -1;
};
Cache cache;

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum ToGl(CompareFunction f) {
    switch (f) {
        case CompareFunction::Never: return GL_NEVER;
        case CompareFunction::Less: return GL_LESS;
        case CompareFunction::Equal: return GL_EQUAL;
        case CompareFunction::LessEqual: return GL_LEQUAL;
        case CompareFunction::Greater: return GL_GREATER;
        case CompareFunction::NotEqual: return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual: return GL_GEQUAL;
        case CompareFunction::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

// A known of -1 equals neither 0 nor 1, so the first call after Reset always reaches GL, whether
// it turns the capability on or off.
void Toggle(GLenum cap, bool on, int& known) {
    if (known == static_cast<int>(on)) return;
    if (on) glEnable(cap);
    else glDisable(cap);
    known = on ? 1 : 0;
}

class BuiltinTextures final : public GpuResource {
public:
    GLuint Get(DefaultTexture which) {
        // Names from an older context generation are zeroed, which makes the code below create the
        // texture again in the present context.
        if (!GpuCurrent()) textures_.fill(0);
        GLuint& t = textures_[static_cast<int>(which)];
        if (t != 0) return t;
        static constexpr std::uint8_t texels[4][4] = {
            {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 128, 128, 255}, {0, 0, 0, 0}};
        glGenTextures(1, &t);
        // Goes through the cache so that it stays true; whatever was bound to unit 0 is displaced,
        // and a later BindTexture for it is not skipped.
        GlState::BindTexture(0, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels[static_cast<int>(which)]);
        // GL's default minifying filter needs mipmaps. With only level 0 uploaded, the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        MarkGpuCreated();
        return t;
    }
    ~BuiltinTextures() override { ReleaseGpu(); }

protected:
    void ReleaseGpu() override {
        if (CanDeleteGpu())
            for (GLuint& t : textures_)
                if (t != 0) {
                    // Forgotten before deletion, since GL may hand the same name to the next
                    // texture.
                    GlState::ForgetTexture(t);
                    glDeleteTextures(1, &t);
                }
        textures_.fill(0);
    }

private:
    std::array<GLuint, 4> textures_{};
};

BuiltinTextures& builtins() {
    static BuiltinTextures b;
    return b;
}

}  // namespace

void GlState::Reset() {
    cache = Cache{};
    // Cache{} leaves the texture entries at 0, which would make a bind of 0 look redundant, so
    // they are set to Unknown separately.
    cache.textures.fill(Unknown);
    // Our world is left-handed with clockwise front faces; after projection they stay clockwise
    // on screen, so GL's notion of the front is flipped once here for every draw.
    glFrontFace(GL_CW);
    glDisable(GL_DITHER);
    gl::DepthRange(0.0, 1.0);
    VertexLayout::SetMissingAttributeDefaults();
}

void GlState::UseProgram(GLuint program) {
    if (cache.program == program) return;
    glUseProgram(program);
    cache.program = program;
}

void GlState::BindVertexArray(GLuint vao) {
    if (cache.vao == vao) return;
    glBindVertexArray(vao);
    cache.vao = vao;
}

void GlState::BindTexture(int unit, GLuint texture) {
    // A unit out of range is ignored, which also keeps the array index valid.
    if (unit < 0 || unit >= MaxTextureUnits) return;
    if (cache.textures[unit] == texture) return;
    // The active unit moves only when a bind is really needed. After a skipped call it may still
    // be another unit, so callers can't rely on BindTexture to select one.
    if (cache.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        cache.activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    cache.textures[unit] = texture;
}

void GlState::BindFramebuffer(GLuint framebuffer) {
    if (cache.framebuffer == framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    cache.framebuffer = framebuffer;
}

GLuint GlState::CurrentFramebuffer() { return cache.framebuffer == Unknown ? 0 : cache.framebuffer; }

void GlState::SetViewport(int x, int y, int width, int height) {
    int* v = cache.viewport;
    if (v[0] == x && v[1] == y && v[2] == width && v[3] == height) return;
    glViewport(x, y, width, height);
    v[0] = x, v[1] = y, v[2] = width, v[3] = height;
}

void GlState::SetScissor(bool enabled, int x, int y, int width, int height) {
    Toggle(GL_SCISSOR_TEST, enabled, cache.scissorEnabled);
    if (!enabled) return;
    int* s = cache.scissor;
    // GL keeps the rectangle while the test is off, so switching the scissor off and on again with
    // the same values costs only the toggle.
    if (s[0] == x && s[1] == y && s[2] == width && s[3] == height) return;
    glScissor(x, y, width, height);
    s[0] = x, s[1] = y, s[2] = width, s[3] = height;
}

void GlState::Apply(const RenderState& state) {
    Toggle(GL_BLEND, state.blend, cache.blend);
    // Factors are left alone while blending is off. Going from a blended state to an opaque one
    // and back to the same factors sends no second glBlendFunc.
    if (state.blend && (!cache.blendFuncKnown || cache.src != state.srcBlend || cache.dst != state.dstBlend)) {
        glBlendFunc(ToGl(state.srcBlend), ToGl(state.dstBlend));
        cache.src = state.srcBlend;
        cache.dst = state.dstBlend;
        cache.blendFuncKnown = true;
    }
    SetDepthWrite(state.depthWrite);
    // GL skips depth writes too while the test is disabled, so "always" keeps the test on.
    Toggle(GL_DEPTH_TEST, true, cache.depthTestEnabled);
    if (!cache.depthFuncKnown || cache.depthFunc != state.depthTest) {
        glDepthFunc(ToGl(state.depthTest));
        cache.depthFunc = state.depthTest;
        cache.depthFuncKnown = true;
    }
    Toggle(GL_CULL_FACE, state.cull != CullMode::Off, cache.cullEnabled);
    // The same holds for the face: Back, Off, Back calls glCullFace once and only toggles culling
    // after that.
    if (state.cull != CullMode::Off && cache.cullFace != state.cull) {
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        cache.cullFace = state.cull;
    }
    // Undoes an earlier SetColorWrite(false), so a draw that wants colour masked must call that
    // after Apply.
    SetColorWrite(true);
}

void GlState::SetDepthWrite(bool write) {
    if (cache.depthWrite == static_cast<int>(write)) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    cache.depthWrite = write ? 1 : 0;
}

void GlState::SetColorWrite(bool write) {
    if (cache.colorWrite == static_cast<int>(write)) return;
    const GLboolean w = write ? GL_TRUE : GL_FALSE;
    glColorMask(w, w, w, w);
    cache.colorWrite = write ? 1 : 0;
}

void GlState::ForgetTexture(GLuint texture) {
    // One texture can be bound to several units, so the whole array is searched.
    for (GLuint& t : cache.textures)
        if (t == texture) t = Unknown;
}

void GlState::ForgetProgram(GLuint program) {
    // GL deletes the current program only once it stops being current.
    if (cache.program == program) {
        glUseProgram(0);
        cache.program = 0;
    }
}

void GlState::ForgetVertexArray(GLuint vao) {
    // Unknown rather than 0, so the next bind reaches GL whatever it asks for.
    if (cache.vao == vao) cache.vao = Unknown;
}

void GlState::ForgetFramebuffer(GLuint framebuffer) {
    if (cache.framebuffer == framebuffer) cache.framebuffer = Unknown;
}

GLuint GlState::BuiltinTexture(DefaultTexture which) { return builtins().Get(which); }

}  // namespace engine
