/*
 * Runs a drop-down whose rows exist only while the list is open. Switch(bool) is the one place
 * that creates and destroys rows, and button clicks, selection and disabling all go through it. A
 * row's click comes back through SetActive, which stores a copy of the entry, updates the label
 * and may close the list. Subclasses change the entries in Init and react to a choice in
 * SetActive.
 */
#include "Voltrik/UI/Select/Select.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/UI/Select/DropdownItem.h"

namespace Voltrik::UI {

// The payload in `data` is not visited, so code has to fill it in.
void Select::Item::Reflect(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("value", value);
}

void Select::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("button", button);
    v.Field("label", label);
    v.Field("dropdown", dropdown);
    v.Field("itemsContainer", itemsContainer);
    v.Field("itemPrefab", itemPrefab);
    v.Field("items", items);
    v.Field("closeOnSelect", closeOnSelect);
}

std::vector<DropdownItem*> Select::Rows() const {
    std::vector<DropdownItem*> rows;
    // Rows destroyed from elsewhere are left out, so the result can be shorter than the entry
    // list.
    for (const auto& row : instances_)
        if (DropdownItem* r = row.Get()) rows.push_back(r);
    return rows;
}

void Select::OnEnable() {
    instances_.clear();
    wired_ = button;
    // The cast picks the overload without arguments, which toggles.
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, static_cast<void (Select::*)()>(&Select::Switch));
    Init();
}

void Select::OnDisable() {
    // Uses the remembered button, so the subscription is removed even if `button` was reassigned
    // meanwhile.
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, static_cast<void (Select::*)()>(&Select::Switch));
    wired_ = nullptr;
    Switch(false);
}

void Select::Init() {
    if (value_.empty() && !items.empty()) SetActive(items.front());
}

void Select::SetActive(const Item& item) {
    // A copy first: `item` may be one of the entries a subclass is about to rebuild.
    activeItem_ = item;
    value_ = activeItem_->value;
    SetLabel(activeItem_->text);
    // Comes last because closing destroys the rows, one of which may have led to this call.
    if (closeOnSelect && isOpened_) Switch(false);
}

// Leaves the label as it was; a caller that wants another text sets it.
void Select::ClearActive() {
    value_.clear();
    activeItem_.reset();
}

void Select::SetLabel(const std::string& text) {
    if (engine::Text* l = label.Get()) l->SetText(text);
}

void Select::Switch() { Switch(!isOpened_); }

void Select::Switch(bool state) {
    // Opening twice would otherwise add a second set of rows.
    if (isOpened_ == state) return;
    if (state) {
        engine::Transform* parent = itemsContainer.Get();
        for (const Item& entry : items) {
            // Without a prefab the list still opens, only with no rows.
            if (!itemPrefab) break;
            DropdownItem* row = engine::Instantiate(itemPrefab, parent);
            if (!row) continue;
            row->Init(this, entry);
            instances_.emplace_back(row);
        }
    } else {
        for (const auto& row : instances_)
            if (DropdownItem* r = row.Get()) engine::Object::Destroy(r->gameObject());
        instances_.clear();
    }
    isOpened_ = state;
    if (engine::Transform* d = dropdown.Get()) d->gameObject()->SetActive(state);
}

}  // namespace Voltrik::UI
