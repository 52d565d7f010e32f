/*
 * Switches one tab's content and header together through Show, and leaves the exclusive choice
 * among tabs to the group.
 */
#include "Voltrik/UI/Tabs/Tab.h"

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/UI/Tabs/Tabs.h"

namespace Voltrik::UI::Tabs {

void Tab::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("button", button);
    v.Field("content", content);
    v.Field("parent", parent);
}

void Tab::OnEnable() {
    // Remembered so that OnDisable unsubscribes from the same button.
    wired_ = button;
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, &Tab::Activate);
}

void Tab::OnDisable() {
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &Tab::Activate);
    wired_ = nullptr;
}

void Tab::Activate() {
    if (Tabs* group = parent.Get()) {
        group->DisableAll();
        group->SetActive(this);
    }
    // Must follow DisableAll, which deactivates this tab along with the others and would hide its
    // content again.
    Show(true);
}

void Tab::Deactivate() { Show(false); }

void Tab::Show(bool shown) {
    if (engine::GameObject* c = content.Get()) c->SetActive(shown);
    if (engine::Button* b = button.Get()) b->SetInteractable(!shown);
}

}  // namespace Voltrik::UI::Tabs
