/*
 * Runs the life cycle shared by setting switches: grey on enabling, wired once the root object is
 * ready, unwired on disabling. OnReady is virtual, so a subclass can read its setting before or
 * after calling this version.
 */
#include "Voltrik/Screens/DebugScreen/SettingSwitch.h"

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void SettingSwitch::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("block", block);
    v.Field("button", button);
    v.Field("inactiveColor", inactiveColor);
    v.Field("enabledColor", enabledColor);
    v.Field("disabledColor", disabledColor);
}

void SettingSwitch::OnEnable() {
    if (Tessaro::Tessaro1::Block* b = block.Get()) b->border.SetColor(inactiveColor);
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    if (Managers::MainManager::IsReady()) {
        OnReady();
    } else {
        // The member pointer dispatches virtually, so the signal reaches a subclass's override,
        // and the same pointer removes the subscription later.
        Managers::MainManager::OnReady.Subscribe(this, &SettingSwitch::OnReady);
    }
}

void SettingSwitch::StopWaitingForReady() { Managers::MainManager::OnReady.Unsubscribe(this, &SettingSwitch::OnReady); }

void SettingSwitch::OnReady() {
    StopWaitingForReady();
    // Two listeners would flip the setting twice per click and leave it unchanged, so the old one
    // goes first.
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &SettingSwitch::Switch);
    wired_ = button;
    if (engine::Button* b = wired_.Get()) {
        b->SetInteractable(true);
        b->onClick.Subscribe(this, &SettingSwitch::Switch);
    }
}

void SettingSwitch::OnDisable() {
    StopWaitingForReady();
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &SettingSwitch::Switch);
    wired_ = nullptr;
}

void SettingSwitch::Refresh(bool value) {
    if (Tessaro::Tessaro1::Block* b = block.Get()) b->border.SetColor(value ? enabledColor : disabledColor);
}

}  // namespace Voltrik::UI
