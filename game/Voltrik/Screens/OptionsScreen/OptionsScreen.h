#pragma once
// OptionsScreen: the display options. The display-mode control shows only on desktop players, the
// resolution control only there and only while the display is full screen; both follow the UI
// manager's OnResize while the screen is shown. Back steps back in the history.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Screens/ButtonWiring.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class OptionsScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.OptionsScreen";

    // ---- authored (each may be absent) ----
    engine::Ref<engine::Button> backButton;
    // The objects holding the display-mode and the resolution controls.
    engine::Ref<engine::GameObject> displayModeOption;
    engine::Ref<engine::GameObject> resolutionOption;

    // Applies the platform and full-screen rules to the two controls.
    void Refresh();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonWiring buttons_;
};

}  // namespace Voltrik::Screens
