/*
 * Draws meshes and full-screen quads at once, outside the normal scene pass. Blit and DrawMeshNow
 * both end in DrawPasses, which sets up each material pass and draws the mesh with it; they differ
 * in target, matrices and scissor handling. SetScissor and SetViewProjection only leave state
 * behind: the rectangle is kept in this file, the matrices in FrameUniforms, and DrawMeshNow picks
 * both up when it runs. Drawing and clearing first bind the active render target and stop if that
 * fails.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <memory>

#include <glad/gl.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/platform/GlFlavour.h"
#include "engine/render/FrameUniforms.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariant.h"

namespace engine {

namespace {

struct Scissor {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
};
// Only the wish is kept here; GL sees it when ApplyScissor runs after a target is bound.
Scissor scissor;

void ApplyScissor() { GlState::SetScissor(scissor.enabled, scissor.x, scissor.y, scissor.width, scissor.height); }

// Corners in clip space, clockwise as seen on screen like every front face.
const Mesh& FullScreenQuad() {
    // Built once, on first use. Four corners are shared by two triangles, and UV (0, 0) sits at
    // the bottom-left corner (-1, -1).
    static const Mesh quad = [] {
        Mesh m;
        m.name = "FullScreenQuad";
        m.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m.SetTriangles({0, 1, 2, 2, 3, 0});
        return m;
    }();
    return quad;
}

Material* CopyMaterial() {
    static std::unique_ptr<Material> material;
    // A failed lookup leaves the pointer null, so a later call tries again instead of remembering
    // the failure.
    if (!material) {
        Shader* shader = Shader::Find("Hidden/Blit");
        if (shader == nullptr) return nullptr;
        material = std::make_unique<Material>(shader);
    }
    return material.get();
}

void DrawPasses(const Mesh& mesh, const glm::mat4& objectToWorld, const glm::mat4& viewProjection,
                const Material& material, int pass) {
    MeshGpu& gpu = MeshGpu::Of(mesh);
    // A negative pass selects the full range: with three passes, -1 gives 0 to 2, while 1 gives 1
    // to 1.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? material.passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        ShaderVariant* variant = material.SetPass(p);
        // A pass without a usable variant is skipped and the others still draw, whereas a mesh
        // that can't be bound ends the whole call.
        if (variant == nullptr) continue;
        variant->SetObjectMatrices(objectToWorld, viewProjection);
        if (!gpu.Bind(mesh)) return;
        gpu.Draw();
    }
}

}  // namespace

int Graphics::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

void Graphics::Blit(Texture* source, RenderTexture* target, Material* material, int pass) {
    // Checked before anything changes, so a bad pass number leaves both the material and the
    // active target as they were.
    if (material != nullptr && pass >= material->passCount())
        throw ArgumentOutOfRange("[Graphics] Blit: pass " + std::to_string(pass) + " does not exist; material \"" +
                                 material->name() + "\" has " + std::to_string(material->passCount()) + " pass(es)");
    if (source != nullptr && source == target) {
        Log::Error("[Graphics] Blit: source and target are the same render texture; blit through a second one");
        return;
    }
    Material* m = material;
    if (m == nullptr) {
        // The copy material is only looked up when a context is there to draw with. A caller's own
        // material skips this test because its texture is set in either case.
        if (!GpuResource::ContextReady()) return;
        m = CopyMaterial();
        if (m == nullptr) return;
    }
    m->SetTexture(MainTexId(), source);
    if (!GpuResource::ContextReady()) return;

    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    // With both matrices at identity, the quad's corners reach the shader as clip space positions
    // and cover the target whatever its size.
    if (RenderTexture::BindActiveTarget()) DrawPasses(FullScreenQuad(), glm::mat4(1.0f), glm::mat4(1.0f), *m, pass);
    // Runs even when the target could not be bound, so the caller's active target comes back on
    // that path too.
    RenderTexture::SetActive(previous);
}

void Graphics::DrawMeshNow(const Mesh& mesh, const glm::mat4& objectToWorld, const Material& material, int pass) {
    if (pass >= material.passCount())
        throw ArgumentOutOfRange("[Graphics] DrawMeshNow: pass " + std::to_string(pass) + " does not exist; material \"" +
                                 material.name() + "\" has " + std::to_string(material.passCount()) + " pass(es)");
    if (!RenderTexture::BindActiveTarget()) return;
    ApplyScissor();
    DrawPasses(mesh, objectToWorld, FrameUniforms::Shared().current().viewProjection, material, pass);
}

void Graphics::SetScissor(bool enabled, int x, int y, int width, int height) {
    // glScissor rejects negative sizes with an error and would keep the old rectangle; at 0 the
    // rectangle is empty and clips everything.
    scissor = {enabled, x, y, std::max(width, 0), std::max(height, 0)};
}

void Graphics::SetViewProjection(const glm::mat4& view, const glm::mat4& projection) {
    // Starts from the current values so that light, fog, time and target size survive; only the
    // camera fields are replaced.
    FrameData data = FrameUniforms::Shared().current();
    data.view = view;
    data.projection = projection;
    // Column vectors are transformed from right to left, so the view applies before the
    // projection.
    data.viewProjection = projection * view;
    const glm::mat4 cameraToWorld = glm::inverse(view);
    // The last column of the inverse view matrix is its translation, which is the camera's place
    // in the world.
    data.cameraPosition = glm::vec4(glm::vec3(cameraToWorld[3]), 1.0f);
    FrameUniforms::Shared().Set(data);
}

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& background) {
    if (!RenderTexture::BindActiveTarget()) return;
    ApplyScissor();
    GLbitfield bits = 0;
    if (clearColor) {
        // glClear obeys the colour and depth masks, so a mask left off by an earlier draw would
        // turn the clear into nothing. The depth branch does the same.
        GlState::SetColorWrite(true);
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        GlState::SetDepthWrite(true);
        gl::ClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits != 0) glClear(bits);
}

std::vector<Color> Graphics::ReadScreenPixels(int x, int y, int width, int height) {
    std::vector<Color> out;
    if (!GpuResource::ContextReady() || width <= 0 || height <= 0) return out;
    GlState::BindFramebuffer(0);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must be packed without gaps, because the loop below steps through the bytes as one
    // unbroken run of 4-byte pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    out.reserve(rgba.size() / 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.push_back({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f});
    return out;
}

}  // namespace engine
