/*
 * Keeps a UI element's mesh current while building geometry only when it is marked dirty. Setters
 * and hooks raise the dirty flags, CanvasUpdate compares the incoming size and scale with the last
 * ones to detect a resize, and Rebuild refills the mesh through OnPopulateMesh. CanvasUpdate has
 * to run before Rebuild for a resize to show in the same frame. A negative lastScale_ means no
 * update has come since enabling, and canvasScale and pivotInCanvas then compute the layout
 * afresh.
 */
#include "engine/ui/Graphic.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Shared by all graphics and incremented before use, so the first mesh built gets 1 and 0 stays
// the version of a graphic that has never built one.
std::uint64_t lastMeshVersion = 0;
std::uint64_t totalRebuilds = 0;
}  // namespace

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(Material* material) {
    if (material == material_) return;
    material_ = material;
    SetMaterialDirty();
}

Material* Graphic::GetMaterial() { return material_ != nullptr ? material_ : defaultMaterial(); }

Material* Graphic::materialForRendering() { return GetMaterial(); }

Texture* Graphic::mainTexture() { return nullptr; }

Material* Graphic::defaultMaterial() {
    // Shaders live for the process; so does the one material made of this one.
    static std::unique_ptr<Material> material;
    if (!material) {
        Shader* shader = Shader::Find("UI/Default");
        // A failed lookup is not cached: the pointer stays empty and the next call searches again.
        if (shader == nullptr) return nullptr;
        material = std::make_unique<Material>(shader);
        material->SetName("UI/Default");
    }
    return material.get();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->ComputeLayout().canvas : nullptr;
}

void Graphic::SetVerticesDirty() { verticesDirty_ = true; }
void Graphic::SetMaterialDirty() { materialDirty_ = true; }
void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::Rebuild() {
    if (!verticesDirty_) return;
    // Cleared before the build, so a mark set inside OnPopulateMesh survives and causes another
    // build at the next Rebuild.
    verticesDirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    meshVersion_ = ++lastMeshVersion;
    ++totalRebuilds;
}

std::uint64_t Graphic::TotalRebuilds() { return totalRebuilds; }

void Graphic::CanvasUpdate(const glm::vec4& rect, float scale) {
    // Stored on every update, even at an unchanged size: vertices are relative to the pivot, so a
    // pure move needs no rebuild. A rect at x 100, 200 wide, with pivot 0.5 gives 200.
    if (const RectTransform* rt = rectTransform())
        lastPivot_ = {rect.x + rect.z * rt->pivot.x, rect.y + rect.w * rt->pivot.y};
    OnGUI();
    const glm::vec2 size(rect.z, rect.w);
    if (size != lastSize_ || scale != lastScale_) {
        // The first update after enabling marks the vertices directly instead of calling the
        // dimension hook. Size and scale are stored before the hook runs, so an override that asks
        // canvasScale gets the new value.
        const bool first = lastScale_ < 0.0f;
        lastSize_ = size;
        lastScale_ = scale;
        if (first) SetVerticesDirty();
        else OnRectTransformDimensionsChange();
    }
}

bool Graphic::Raycast(glm::vec2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsScreenPoint(screen);
}

glm::vec4 Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->Rect() : glm::vec4(0.0f);
}

float Graphic::canvasScale() const {
    if (lastScale_ > 0.0f) return lastScale_;
    const RectTransform* rt = rectTransform();
    return rt != nullptr ? rt->ComputeLayout().scale : 1.0f;
}

glm::vec2 Graphic::pivotInCanvas() const {
    if (lastScale_ > 0.0f) return lastPivot_;
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return glm::vec2(0.0f);
    const glm::vec4 r = rt->ComputeLayout().rect;
    return {r.x + r.z * rt->pivot.x, r.y + r.w * rt->pivot.y};
}

void Graphic::OnPopulateMesh(VertexHelper& builder) {
    const glm::vec4 r = GetPixelAdjustedRect();
    const UIVertex quad[4] = {
        {{r.x, r.y, 0.0f}, color_, {0.0f, 0.0f}, glm::vec4(0.0f)},
        {{r.x, r.y + r.w, 0.0f}, color_, {0.0f, 1.0f}, glm::vec4(0.0f)},
        {{r.x + r.z, r.y + r.w, 0.0f}, color_, {1.0f, 1.0f}, glm::vec4(0.0f)},
        {{r.x + r.z, r.y, 0.0f}, color_, {1.0f, 0.0f}, glm::vec4(0.0f)},
    };
    builder.AddUIVertexQuad(quad);
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::OnDidApplyAnimationProperties() { SetAllDirty(); }

void Graphic::OnEnable() {
    // The rectangle is looked at afresh: whatever happened while disabled is picked up.
    lastScale_ = -1.0f;
    SetAllDirty();
}

void Graphic::OnDisable() {}

void Graphic::OnDestroy() {}

void Graphic::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget);
}

void MaskableGraphic::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("maskable", maskable);
}

}  // namespace engine
