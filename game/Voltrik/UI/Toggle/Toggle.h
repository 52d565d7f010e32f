#pragma once
// Toggle: an on/off switch. Its own Button flips the state; the knob is the Block of the
// toggle's first child, coloured `enabledColor` and placed at +`handlePosition` (layout units
// from the track's centre) when on, `disabledColor` at -`handlePosition` when off; it jumps, with
// no animation. The vertical position of the knob is left as authored.
//
// Enabling finds the button and the knob, redraws (reading the state afresh) and wires the click;
// disabling unwires it. A plain toggle keeps its state in itself; subclasses may keep it elsewhere
// by replacing State and SetState (and redraw through Refresh). A toggle without a button on its
// object, or without a Block on its first child, logs one error naming the object and draws
// nothing of what it lacks.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Tessaro/Block/Block.h"

namespace Voltrik::UI {

class Toggle : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Toggle";

    engine::Color enabledColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color disabledColor{1.0f, 0.0f, 0.0f, 1.0f};
    float handlePosition = 8.0f;

    virtual bool State();
    // Stores the state and redraws.
    virtual void SetState(bool value);
    // Flips the state (what a click does).
    void Switch();
    // Redraws the knob from State(): its colour, then its horizontal position.
    void Refresh();

    // The button and the knob found at the last enabling (null before, or when missing).
    engine::Button* button() const { return button_.Get(); }
    Tessaro::Tessaro1::Block* handle() const { return handle_.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // "[object][Class] " for messages.
    std::string Tag() const;

private:
    bool state_ = false;
    engine::Ref<engine::Button> button_;
    engine::Ref<Tessaro::Tessaro1::Block> handle_;
    // The button whose clicks are wired, even if the object's button changed since.
    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
