/*
 * Draws a frame camera by camera, in ascending camera depth. For each one RenderCamera prepares
 * and clears the target, publishes the frame data, collects the renderers that pass the layer and
 * frustum tests, then sorts and draws them. One static Frame holds the lists and counters and is
 * reused, each camera replacing the items of the one before. Finally the default framebuffer is
 * bound again and camerasRendered fires.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glad/gl.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlFlavour.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameUniforms.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

Event<int, int> RenderPipeline::camerasRendered;

namespace {

// One renderer as seen by one camera, with the material and matrix it had when collected. The
// pointers are not owned and serve only until the list is next cleared.
struct DrawItem {
    int queue;
    const Shader* shader;
    const Material* material;
    const void* geometry;
    float depth;  // along the camera's view axis
    Renderer* renderer;
    glm::mat4 localToWorld;
};

struct Frame {
    std::vector<Camera*> cameras;
    std::vector<DrawItem> items;
    RenderContext context;
    int drawCalls = 0;
    int drawnRenderers = 0;
};

// Built on first use and shared by every call, so RenderCameras must not be called from a
// renderer's Render: it would rewrite the lists being walked.
Frame& frame() {
    static Frame f;
    return f;
}

// The six clip planes of a view-projection matrix. A clip coordinate is a matrix row times the
// point, so -w <= x <= w becomes r3 + r0 >= 0 and r3 - r0 >= 0, and likewise for y and z. The
// planes are not normalised, as only the sign of the result is used.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm indexes by column first, so a row is gathered across the four columns.
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }

    bool Touches(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            // The box corner farthest along the plane's normal: if even that lies outside, the
            // whole box does. For the plane x + 5 >= 0, a box with max.x of -6 gives -1 and is
            // rejected. A box outside near a frustum corner can still pass, which costs only a
            // needless draw.
            const glm::vec3 far(p.x >= 0.0f ? b.max.x : b.min.x, p.y >= 0.0f ? b.max.y : b.min.y,
                                p.z >= 0.0f ? b.max.z : b.min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
        }
        return true;
    }
};

FrameData MakeFrameData(const Camera& camera, const glm::mat4& view, const glm::mat4& projection, float width,
                        float height) {
    FrameData d;
    d.view = view;
    d.projection = projection;
    d.viewProjection = projection * view;
    d.cameraPosition = glm::vec4(camera.transform()->Position(), 1.0f);
    // Without a main light, or with fog off, the matching fields keep the values FrameData starts
    // with.
    if (const Light* light = Light::main()) {
        d.lightDirection = glm::vec4(-light->transform()->Forward(), 1.0f);
        d.lightColor = light->color.ToVec4() * light->intensity;
    }
    const RenderSettings* settings = RenderSettings::Active();
    d.ambientColor = (settings ? settings->ambientLight : RenderSettings::DefaultAmbient).ToVec4();
    if (settings && settings->fog) {
        d.fogColor = settings->fogColor.ToVec4();
        d.fogParams = {settings->fogStartDistance, settings->fogEndDistance, settings->fogDensity,
                       static_cast<float>(static_cast<int>(settings->fogMode))};
    }
    d.time = {static_cast<float>(Time::time), Time::deltaTime, 0.0f, 0.0f};
    // RenderCamera has already returned for an empty rectangle, so neither size is zero here.
    d.screenParams = {width, height, 1.0f / width, 1.0f / height};
    return d;
}

// Puts items that share a shader, material and geometry next to each other, nearest first within a
// group. Addresses serve only for grouping; which group comes first has no meaning.
bool OpaqueOrder(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.shader != b.shader) return a.shader < b.shader;
    if (a.material != b.material) return a.material < b.material;
    if (a.geometry != b.geometry) return a.geometry < b.geometry;
    return a.depth < b.depth;
}

// Farthest first within a queue, because blending needs what lies behind to be drawn already.
bool TransparentOrder(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.depth > b.depth;
}

void RenderCamera(Camera& camera, int screenWidth, int screenHeight) {
    Frame& f = frame();
    RenderTexture* target = camera.targetTexture.Get();
    GLuint framebuffer = 0;
    int targetWidth = screenWidth, targetHeight = screenHeight;
    if (target != nullptr) {
        framebuffer = target->GpuFramebuffer();
        // Framebuffer 0 is the window, so going on would draw this camera onto the screen.
        if (framebuffer == 0) return;
        targetWidth = target->width();
        targetHeight = target->height();
    }
    const glm::vec4 r = camera.PixelRectFor(targetWidth, targetHeight);
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.z)), h = static_cast<int>(std::lround(r.w));
    if (w <= 0 || h <= 0) return;

    GlState::BindFramebuffer(framebuffer);
    GlState::SetViewport(x, y, w, h);
    const bool partial = x != 0 || y != 0 || w != targetWidth || h != targetHeight;
    // glClear ignores the viewport; the scissor keeps a partial camera inside its rectangle.
    GlState::SetScissor(partial, x, y, w, h);
    if (camera.clearFlags != CameraClearFlags::Nothing) {
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        // glClear obeys the write masks, so a mask left off by an earlier draw would keep the old
        // contents.
        GlState::SetDepthWrite(true);
        if (camera.clearFlags == CameraClearFlags::SolidColor) {
            GlState::SetColorWrite(true);
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        gl::ClearDepth(1.0);
        glClear(bits);
    }

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h));
    const FrameData data = MakeFrameData(camera, view, projection, static_cast<float>(w), static_cast<float>(h));
    FrameUniforms::Shared().Set(data);

    RenderContext& ctx = f.context;
    ctx.camera = &camera;
    ctx.viewProjection = data.viewProjection;
    ctx.cameraPosition = glm::vec3(data.cameraPosition);
    ctx.cameraRight = camera.transform()->Right();
    ctx.cameraUp = camera.transform()->Up();
    ctx.cameraForward = camera.transform()->Forward();
    ctx.orthographic = camera.orthographic;

    const Frustum frustum(data.viewProjection);
    f.items.clear();
    for (const Ref<Renderer>& ref : Renderer::Enabled()) {
        Renderer* renderer = ref.Get();
        if (renderer == nullptr || !renderer->IsActiveAndEnabled()) continue;
        const int layer = renderer->gameObject()->layer;
        // Layer n is bit n of the mask: layer 3 tests the value 8.
        if ((camera.cullingMask & (1 << layer)) == 0) continue;
        const Material* material = renderer->drawMaterial();
        if (material == nullptr || material->shader() == nullptr) continue;
        const glm::mat4 localToWorld = renderer->transform()->LocalToWorldMatrix();
        const Bounds bounds = renderer->WorldBounds(localToWorld);
        if (!frustum.Touches(bounds)) continue;
        // Signed distance of the box's centre along the view axis, not the straight distance to
        // the camera.
        const float depth = glm::dot(bounds.Center() - ctx.cameraPosition, ctx.cameraForward);
        f.items.push_back({material->renderQueue(), material->shader(), material, renderer->geometryKey(), depth,
                           renderer, localToWorld});
    }
    // The two groups need different orders. Items at the threshold itself count as opaque, and the
    // order partition disturbs does not matter because both parts are sorted next.
    auto transparentBegin = std::partition(f.items.begin(), f.items.end(), [](const DrawItem& i) {
        return i.queue <= RenderQueue::TransparentThreshold;
    });
    std::sort(f.items.begin(), transparentBegin, OpaqueOrder);
    std::sort(transparentBegin, f.items.end(), TransparentOrder);

    for (DrawItem& item : f.items) item.renderer->Render(ctx, *item.material, item.localToWorld);
    // A renderer drawn by two cameras counts twice.
    f.drawnRenderers += static_cast<int>(f.items.size());
}

}  // namespace

void RenderPipeline::RenderCameras(int width, int height) {
    // Returning here leaves the previous frame's counters in place and does not fire
    // camerasRendered.
    if (!GpuResource::ContextReady() || width <= 0 || height <= 0) return;
    Frame& f = frame();
    f.context.drawCalls = 0;
    f.drawnRenderers = 0;
    Camera::GetAllCameras(f.cameras);
    // Insertion sort: stable like the enable order, and no temporary buffer for a handful of cameras.
    for (std::size_t i = 1; i < f.cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && f.cameras[j]->depth < f.cameras[j - 1]->depth; --j)
            std::swap(f.cameras[j], f.cameras[j - 1]);
    for (Camera* camera : f.cameras) RenderCamera(*camera, width, height);
    // Drops the borrowed pointers once drawing is over, while the list keeps its capacity.
    f.items.clear();
    f.drawCalls = f.context.drawCalls;

    // The last camera may have ended on a texture or a partial rectangle; listeners get the whole
    // window with the scissor off.
    GlState::BindFramebuffer(0);
    GlState::SetViewport(0, 0, width, height);
    GlState::SetScissor(false, 0, 0, 0, 0);
    camerasRendered.Invoke(width, height);
}

void RenderPipeline::ReleaseGpuResources() { GpuResource::ReleaseAll(); }

int RenderPipeline::lastDrawCalls() { return frame().drawCalls; }
int RenderPipeline::lastDrawnRenderers() { return frame().drawnRenderers; }

}  // namespace engine
