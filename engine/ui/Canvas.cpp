/*
 * Keeps the enabled canvases in one static registry, filled by OnEnable and emptied by OnDisable,
 * and works out the drawing order from it on request. The refs in it can go null, so readers check
 * them before use.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

std::vector<Ref<Canvas>>& Canvas::registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr;
    if (scaler == nullptr) return 1.0f;
    const float s = scaler->scaleFactor;
    // Zero, negative, infinite and NaN factors fall back to 1, because layout code divides by the
    // result.
    return std::isfinite(s) && s > 0.0f ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas does not count itself.
    for (const GameObject* go = gameObject() ? gameObject()->parent() : nullptr; go; go = go->parent())
        if (go->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

void Canvas::OnEnable() {
    auto& r = registry();
    // A second entry would make the canvas draw twice.
    if (std::find(r.begin(), r.end(), Ref<Canvas>(this)) == r.end()) r.push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), Ref<Canvas>(this)), r.end());
}

std::vector<Canvas*> Canvas::SortedRootCanvases() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<Canvas>& c) { return c.Get() == nullptr; }), r.end());
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : r)
        if (Canvas* c = ref.Get(); c->IsActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stability keeps equal orders as registered: A, B, C with orders 1, 0, 1 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

bool Canvas::AnyCoversScreen() {
    for (const Ref<Canvas>& ref : registry())
        if (Canvas* c = ref.Get(); c && c->coversScreen && c->IsActiveAndEnabled() && c->isRootCanvas()) return true;
    return false;
}

void Canvas::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("sortingOrder", sortingOrder);
    v.Field("coversScreen", coversScreen);
}

}  // namespace engine
