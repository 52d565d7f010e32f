/*
 * Draws a two-state switch on a child block and flips it when the button is clicked. A click runs
 * Switch, which goes through the virtual State and SetState, and the plain SetState ends in
 * Refresh. References are looked up again at each enabling, so Refresh has to cope with a missing
 * knob.
 */
#include "Voltrik/UI/Toggle/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Voltrik::UI {

void Toggle::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("enabledColor", enabledColor);
    v.Field("disabledColor", disabledColor);
    v.Field("handlePosition", handlePosition);
}

std::string Toggle::Tag() const { return "[" + gameObject()->GetName() + "][" + GetClassName() + "] "; }

bool Toggle::State() { return state_; }

void Toggle::SetState(bool value) {
    state_ = value;
    Refresh();
}

void Toggle::Switch() { SetState(!State()); }

void Toggle::Refresh() {
    Tessaro::Tessaro1::Block* knob = handle_.Get();
    // Leaves before State() is called, so a toggle with no knob does not read its state here.
    if (!knob) return;
    // Read twice, as a state kept elsewhere may be read afresh each time.
    knob->SetBackgroundColor(State() ? enabledColor : disabledColor);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(knob->transform())) {
        rt->anchoredPosition = {State() ? handlePosition : -handlePosition, rt->anchoredPosition.y};
    }
}

void Toggle::OnEnable() {
    engine::GameObject* go = gameObject();
    button_ = go->GetComponent<engine::Button>();
    // The count is tested first because an object without children has no child 0 to ask.
    handle_ = go->ChildCount() > 0 ? go->GetChild(0)->GetComponent<Tessaro::Tessaro1::Block>() : nullptr;
    if (!button_) engine::Log::Error(Tag() + "needs an Engine.UI.Button on its object; clicks do nothing");
    if (!handle_) engine::Log::Error(Tag() + "needs a Tessaro.Tessaro1.Block on its first child, the knob; nothing is drawn");
    Refresh();
    // Wired after the redraw, so a State() that throws during it leaves no click handler attached.
    wired_ = button_;
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, &Toggle::Switch);
}

void Toggle::OnDisable() {
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &Toggle::Switch);
    wired_ = nullptr;
}

}  // namespace Voltrik::UI
