/*
 * Connects one list row to the control that opened it. Init and OnEnable may come in either order:
 * whichever completes the pair of bound and enabled wires the button through Wire.
 */
#include "Voltrik/UI/Select/DropdownItem.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void DropdownItem::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("button", button);
    v.Field("label", label);
}

void DropdownItem::Init(Select* parent, const Select::Item& data) {
    parent_ = parent;
    data_ = data;
    if (engine::Text* text = label.Get()) text->SetText(data_.text);
    if (IsActiveAndEnabled()) Wire(true);
}

void DropdownItem::OnEnable() {
    if (parent_) Wire(true);
}

void DropdownItem::OnDisable() { Wire(false); }

void DropdownItem::Wire(bool on) {
    engine::Button* b = button.Get();
    // The flag prevents a double subscription, which would handle one click twice, and makes
    // disabling an unwired row harmless.
    if (on == wired_ || !b) return;
    if (on) b->onClick.Subscribe(this, &DropdownItem::OnClick);
    else b->onClick.Unsubscribe(this, &DropdownItem::OnClick);
    wired_ = on;
}

void DropdownItem::OnClick() {
    // A copy: closing the list on selection destroys this row.
    const Select::Item chosen = data_;
    // The control may be gone by now; the call is virtual, so a subclass's reaction runs too.
    if (Select* parent = parent_.Get()) parent->SetActive(chosen);
}

}  // namespace Voltrik::UI
