/*
 * Connects a button's click to the hosting page for as long as the component is enabled. The
 * button subscribed to is remembered separately, so disabling unsubscribes from that same one.
 */
#include "Voltrik/UI/FullScreenButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/External/External.h"

namespace Voltrik::UI {

void FullScreenButton::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("button", button);
}

void FullScreenButton::OnEnable() {
    // The found button is stored in the public field, so later enablings reuse it while it exists.
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    wired_ = button;
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, &FullScreenButton::OnClick);
}

// The button wired at enabling, even if `button` was changed since.
void FullScreenButton::OnDisable() {
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &FullScreenButton::OnClick);
    wired_ = nullptr;
}

void FullScreenButton::OnClick() {
    if (External::HasPage()) External::Fullscreen();
    else engine::Log::Info(Note);
}

}  // namespace Voltrik::UI
