#pragma once
// FullScreenButton: the full-screen switch of browser builds. A click asks the hosting page to
// toggle full screen (External::Fullscreen); where there is no page (every build but the
// browser's) it only logs a note and changes nothing. Uses the Button on its own object when
// `button` is not set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Voltrik::UI {

class FullScreenButton : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.FullScreenButton";

    static constexpr const char* Note = "Fullscreen, nothing happens in editor.";

    engine::Ref<engine::Button> button;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::Ref<engine::Button> wired_;
};

}  // namespace Voltrik::UI
