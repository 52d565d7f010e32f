/*
 * Turns the canvas hierarchy into a flat, bottom-first list of graphics and draws it in merged
 * batches. Render lays out, collects the items through Walk, updates and rebuilds each graphic,
 * then groups neighbours into runs that Fill merges into meshes. The batches live in a static
 * State between frames, which is what lets an unchanged run skip its upload. Drawing comes last
 * and is the one part that needs a GL context.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/geometry/Mesh.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// What a graphic contributed to a merged mesh. If the members of a batch compare equal to last
// frame's, the mesh still holds the right vertices; anything else that Fill bakes in would have to
// be added here.
struct Member {
    const Graphic* graphic;
    std::uint64_t meshVersion;
    glm::vec2 offset;
    Color tint;
    bool operator==(const Member&) const = default;
};

// The members and the mesh belong together and change together. Scale, material, texture and clip
// are applied at draw time, so they can change without a new mesh.
struct Batch {
    Canvas* canvas = nullptr;
    float scale = 1.0f;
    Material* material = nullptr;
    Texture* texture = nullptr;
    bool clipped = false;
    glm::vec4 clip{0.0f};
    std::vector<Member> members;
    std::unique_ptr<Mesh> mesh;
};

struct State {
    std::vector<Batch> batches;
    CanvasFrameStats stats;
};

State& state() {
    static State s;
    return s;
}

// Rectangles are x, y, width, height. (0, 0, 100, 50) and (80, 10, 40, 20) meet in (80, 10, 20,
// 20); disjoint ones give a size of 0 rather than a negative one.
glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Rectangles that merely touch at an edge do not overlap.
bool Overlaps(const glm::vec4& a, const glm::vec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Appends an object's graphics before descending into its children, which gives the parents-first
// drawing order. The clip is passed by value, so a mask narrows it for its own subtree and leaves
// siblings alone. A canvas met on the way down gets no special treatment: its graphics stay with
// the root canvas.
void Walk(GameObject& go, const glm::vec4& parentRect, bool isCanvasRoot, Canvas* canvas, float scale, bool clipped,
          glm::vec4 clip, std::vector<CanvasItem>& out) {
    if (!go.activeInHierarchy()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
    // Without a RectTransform there is no rectangle to place children in, so the whole subtree is
    // left out.
    if (rt == nullptr) return;
    // The root takes the screen rectangle as it is; its own anchors and size play no part.
    const glm::vec4 rect = isCanvasRoot ? parentRect
                                        : RectTransform::PlaceInParent(parentRect, rt->anchorMin, rt->anchorMax,
                                                                       rt->anchoredPosition, rt->sizeDelta, rt->pivot);
    if (const RectMask2D* mask = go.GetComponent<RectMask2D>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        // Nested masks intersect, so an inner mask cannot show more than the outer one allows.
        clip = clipped ? Intersect(clip, rect) : rect;
        clipped = true;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        const auto* maskable = dynamic_cast<const MaskableGraphic*>(g);
        // The clip is zeroed when unused.
        const bool clips = clipped && maskable != nullptr && maskable->maskable;
        out.push_back({g, canvas, scale, rect, clips, clips ? clip : glm::vec4(0.0f)});
    }
    for (std::size_t i = 0; i < go.ChildCount(); ++i)
        Walk(*go.GetChild(i), rect, false, canvas, scale, clipped, clip, out);
}

// Merges the meshes of a run into one, in run order, so later graphics are drawn over earlier ones
// within the single call.
void Fill(Batch& batch, const std::vector<const CanvasItem*>& items) {
    std::vector<glm::vec3> positions;
    std::vector<Color> colors;
    std::vector<glm::vec2> uv0;
    std::vector<glm::vec4> uv1;
    std::vector<std::uint32_t> indices;
    for (const CanvasItem* item : items) {
        const Graphic& g = *item->graphic;
        const glm::vec2 pivot = dynamic_cast<const RectTransform*>(g.transform())->pivot;
        // Graphic vertices are relative to the pivot. For the rectangle (10, 20, 100, 40) and a
        // pivot of (0.5, 0.5) the offset is (60, 40).
        const glm::vec3 offset(item->rect.x + item->rect.z * pivot.x, item->rect.y + item->rect.w * pivot.y, 0.0f);
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (const UIVertex& v : g.vertices()) {
            positions.push_back(v.position + offset);
            const Color& t = g.tint();
            colors.push_back({v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * t.a});
            uv0.push_back(v.uv0);
            uv1.push_back(v.uv1);
        }
        // Indices count from the graphic's own first vertex: after a graphic of 4 vertices, index
        // 0 of the next becomes 4.
        for (std::uint32_t i : g.indices()) indices.push_back(first + i);
    }
    if (!batch.mesh) {
        batch.mesh = std::make_unique<Mesh>();
        batch.mesh->name = "Canvas batch";
    }
    Mesh& m = *batch.mesh;
    m.Clear();
    m.SetVertices(std::move(positions));
    m.SetColors(std::move(colors));
    m.SetUV(std::move(uv0));
    m.SetUV2(std::move(uv1));
    m.SetTriangles(std::move(indices));
}

}  // namespace

std::vector<CanvasItem> CanvasRenderer::CollectGraphics() {
    std::vector<CanvasItem> out;
    for (Canvas* canvas : Canvas::SortedRootCanvases()) {
        const float scale = canvas->scaleFactor();
        // The screen in layout units: 1920 pixels at a scale of 2 are 960 units wide.
        const glm::vec4 screen(0.0f, 0.0f, static_cast<float>(std::max(Screen::width, 0)) / scale,
                               static_cast<float>(std::max(Screen::height, 0)) / scale);
        Walk(*canvas->gameObject(), screen, true, canvas, scale, false, glm::vec4(0.0f), out);
    }
    return out;
}

void CanvasRenderer::Render(int width, int height) {
    State& s = state();
    s.stats = {};
    // The counter runs on across frames, so this frame's rebuilds are a difference.
    const std::uint64_t rebuildsBefore = Graphic::TotalRebuilds();

    LayoutRebuilder::LayoutAll();
    std::vector<CanvasItem> items = CollectGraphics();
    for (CanvasItem& item : items) {
        // The hook runs before Rebuild, so a mesh it dirties is rebuilt within the same frame.
        item.graphic->CanvasUpdate(item.rect, item.scale);
        item.graphic->Rebuild();
    }

    // Batches of this frame, matched by position against the kept ones.
    std::size_t used = 0;
    // Points into items, which must not grow or shrink from here on.
    std::vector<const CanvasItem*> run;
    // Closes the current run as the next batch. Since batches are matched by position, a new batch
    // near the front shifts the later ones, and those then compare unequal and upload again.
    auto flush = [&](Material* material, Texture* texture) {
        if (run.empty()) return;
        if (used == s.batches.size()) s.batches.emplace_back();
        Batch& b = s.batches[used++];
        std::vector<Member> members;
        members.reserve(run.size());
        for (const CanvasItem* item : run) {
            const glm::vec2 pivot = dynamic_cast<const RectTransform*>(item->graphic->transform())->pivot;
            members.push_back({item->graphic, item->graphic->meshVersion(),
                               {item->rect.x + item->rect.z * pivot.x, item->rect.y + item->rect.w * pivot.y},
                               item->graphic->tint()});
        }
        b.canvas = run.front()->canvas;
        b.scale = run.front()->scale;
        b.material = material;
        b.texture = texture;
        b.clipped = run.front()->clipped;
        b.clip = run.front()->clip;
        if (!b.mesh || members != b.members) {
            b.members = std::move(members);
            Fill(b, run);
            ++s.stats.batchUploads;
        }
        run.clear();
    };

    Material* runMaterial = nullptr;
    Texture* runTexture = nullptr;
    for (const CanvasItem& item : items) {
        Graphic& g = *item.graphic;
        // Skipped graphics do not end the run, so the graphics on either side of them can still
        // share a batch.
        if (g.vertices().empty() || g.indices().empty()) continue;
        if (item.clipped && !Overlaps(item.rect, item.clip)) continue;
        Material* material = g.materialForRendering();
        g.ClearMaterialDirty();
        if (material == nullptr) continue;
        Texture* texture = g.mainTexture();
        if (!run.empty()) {
            const CanvasItem& last = *run.back();
            const bool same = last.canvas == item.canvas && material == runMaterial && texture == runTexture &&
                              last.clipped == item.clipped && (!item.clipped || last.clip == item.clip);
            // Uses the finished run's material and texture, so it has to come before they are
            // overwritten below.
            if (!same) flush(runMaterial, runTexture);
        }
        runMaterial = material;
        runTexture = texture;
        run.push_back(&item);
        ++s.stats.graphics;
    }
    // The loop flushes only when a graphic differs from the run, so the last run is still open
    // here.
    flush(runMaterial, runTexture);
    // Drops the batches, and their meshes, that this frame no longer needs.
    s.batches.resize(used);
    s.stats.batches = static_cast<int>(used);
    s.stats.meshRebuilds = static_cast<int>(Graphic::TotalRebuilds() - rebuildsBefore);

    if (width <= 0 || height <= 0 || !GpuResource::ContextReady() || s.batches.empty()) return;
    Graphics::SetViewProjection(glm::mat4(1.0f), glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                                             static_cast<float>(height), -1.0f, 1.0f));
    for (Batch& b : s.batches) {
        if (b.material->passCount() == 0) continue;
        if (b.clipped) {
            const glm::vec4 px = b.clip * b.scale;
            // Both edges are rounded and the size is taken from them, so clips that share an edge
            // meet without a gap. At scale 1, x 10.4 and width 20.2 give edges 10 and 31, a width
            // of 21; rounding the width alone would give 20.
            const int x0 = static_cast<int>(std::floor(px.x + 0.5f)), y0 = static_cast<int>(std::floor(px.y + 0.5f));
            const int x1 = static_cast<int>(std::floor(px.x + px.z + 0.5f)),
                      y1 = static_cast<int>(std::floor(px.y + px.w + 0.5f));
            Graphics::SetScissor(true, x0, y0, x1 - x0, y1 - y0);
        } else {
            Graphics::SetScissor(false);
        }
        // The default material is shared between batches, so a null texture must be set too or the
        // previous batch's would remain. Other materials keep what they have when the graphic
        // brings no texture.
        if (b.texture != nullptr || b.material == Graphic::defaultMaterial())
            b.material->SetTexture(Graphics::MainTexId(), b.texture);
        Graphics::DrawMeshNow(*b.mesh, glm::scale(glm::mat4(1.0f), glm::vec3(b.scale, b.scale, 1.0f)), *b.material, 0);
    }
    // Otherwise the last batch's clip would also cut whatever is drawn next.
    Graphics::SetScissor(false);
}

const CanvasFrameStats& CanvasRenderer::lastFrame() { return state().stats; }

// The statistics of the last frame are cleared as well.
void CanvasRenderer::Reset() { state() = {}; }

}  // namespace engine
