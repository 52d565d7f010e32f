#pragma once
// SettingSwitch: a button that switches one setting and shows its state through the border colour
// of its Block: `inactiveColor` from enabling until the root object is ready (the button is not
// interactable meanwhile), then `enabledColor` or `disabledColor` for the setting's value. The
// block applies a colour at its next refresh.
//
// Enabling greys the switch and, once the root object is ready (at once when it already is), runs
// OnReady: the button becomes interactable and a click calls Switch. Disabling removes the ready
// subscription and the click listener. Subclasses say what the setting is: they show it through
// Refresh and flip it in Switch. Missing references are skipped.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Tessaro/Block/Block.h"

namespace Voltrik::UI {

class SettingSwitch : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.SettingSwitch";

    // ---- authored ----
    engine::Ref<Tessaro::Tessaro1::Block> block;
    engine::Ref<engine::Button> button;
    engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color enabledColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color disabledColor{1.0f, 0.0f, 0.0f, 1.0f};

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    // Makes the button interactable and wires its click to Switch.
    virtual void OnReady();
    void OnDisable() override;
    // Flips the setting.
    virtual void Switch() = 0;
    // Shows `value`: the border becomes enabledColor (true) or disabledColor (false).
    void Refresh(bool value);
    // Removes the ready subscription made at enabling (if any).
    void StopWaitingForReady();

private:
    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
