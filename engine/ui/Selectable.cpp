/*
 * Tracks pointers, focus and the interactable flag, and tints a graphic to match. Event handlers
 * and setters only change counters or flags and then call UpdateTint, which derives the state
 * anew, so no state value is stored that could go out of step. Enabling and disabling also keep a
 * shared registry of selectables, which AllSelectables copies out.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Created on first use, so it doesn't depend on the order in which static objects are initialised.
// It holds Refs rather than raw pointers so that entries whose target is gone can be recognised
// and dropped.
std::vector<Ref<Selectable>>& registry() {
    static std::vector<Ref<Selectable>> r;
    return r;
}
}  // namespace

// Presses are forgotten, but the count of pointers inside is kept, so a control made interactable
// again under a resting pointer is highlighted at once. The flag changes before the focus is given
// up, so a tint update on the way already sees Disabled.
void Selectable::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    if (!interactable_) {
        pointersDown_ = 0;
        if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
    }
    UpdateTint();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

// The order of the tests sets the priority. Pressed needs a pointer inside as well, so dragging
// off the control drops the pressed look and returning restores it while the pointer is still
// down.
SelectionState Selectable::state() const {
    if (!interactable_) return SelectionState::Disabled;
    if (pointersDown_ > 0 && pointersInside_ > 0) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointersInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateTint() {
    Graphic* g = graphic();
    if (g == nullptr) return;
    switch (state()) {
        case SelectionState::Normal: g->SetTint(normalColor); break;
        case SelectionState::Highlighted: g->SetTint(highlightedColor); break;
        case SelectionState::Pressed: g->SetTint(pressedColor); break;
        case SelectionState::Selected: g->SetTint(selectedColor); break;
        case SelectionState::Disabled: g->SetTint(disabledColor); break;
    }
}

// Dead entries are removed first, so the copy holds no null. Callers may enable or disable
// controls while looping over it, as that changes only the registry.
std::vector<Selectable*> Selectable::AllSelectables() {
    auto& r = registry();
    std::erase_if(r, [](const Ref<Selectable>& s) { return s.Get() == nullptr; });
    std::vector<Selectable*> out;
    for (const Ref<Selectable>& s : r) out.push_back(s.Get());
    return out;
}

// A count rather than a flag, since the mouse and several fingers can be inside together. It also
// runs while not interactable, to keep the count right for later.
void Selectable::OnPointerEnter(PointerEventData&) {
    ++pointersInside_;
    UpdateTint();
}
// Stops at 0 because OnDisable clears the count, and an exit arriving afterwards would otherwise
// make it negative.
void Selectable::OnPointerExit(PointerEventData&) {
    pointersInside_ = std::max(pointersInside_ - 1, 0);
    UpdateTint();
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    ++pointersDown_;
    UpdateTint();
}
// A press ignored by OnPointerDown, or one already cleared, can still be followed by a release;
// the floor of 0 absorbs it.
void Selectable::OnPointerUp(PointerEventData&) {
    pointersDown_ = std::max(pointersDown_ - 1, 0);
    UpdateTint();
}
void Selectable::OnSelect() {
    selected_ = true;
    UpdateTint();
}
void Selectable::OnDeselect() {
    selected_ = false;
    UpdateTint();
}

// The search keeps each control in the registry once, in order of enabling.
void Selectable::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), Ref<Selectable>(this)) == r.end()) r.push_back(Ref<Selectable>(this));
    UpdateTint();
}

// Counts are cleared because matching exits and releases may not arrive. The focus is given up
// while `selected_` still tells whether this control had it; the final update then leaves the
// resting tint.
void Selectable::OnDisable() {
    auto& r = registry();
    std::erase(r, Ref<Selectable>(this));
    pointersInside_ = pointersDown_ = 0;
    if (selected_ && EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
    selected_ = false;
    UpdateTint();
}

// Visits `interactable_` directly, without the side effects of SetInteractable. Pointer counts and
// focus are left out, as they describe only the moment.
void Selectable::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("interactable", interactable_);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
}

}  // namespace engine
