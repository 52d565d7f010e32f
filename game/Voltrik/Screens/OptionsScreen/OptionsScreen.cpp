/*
 * Ties the options screen's display controls and back button to the time the screen is enabled.
 * Enabling runs the base set-up, applies the visibility rules once and then follows the manager's
 * OnResize; disabling undoes these steps in reverse order.
 */
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/Screens/ScreenWiring.h"

namespace Voltrik::Screens {

void OptionsScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("backButton", backButton);
    v.Field("displayModeOption", displayModeOption);
    v.Field("resolutionOption", resolutionOption);
}

void OptionsScreen::OnEnable() {
    UIScreen::OnEnable();
    Refresh();
    if (uim) uim->OnResize.Subscribe(this, &OptionsScreen::Refresh);
    buttons_.Add(backButton, [this] { Back(); });
}

void OptionsScreen::OnDisable() {
    buttons_.Clear();
    if (uim) uim->OnResize.Unsubscribe(this, &OptionsScreen::Refresh);
    UIScreen::OnDisable();
}

void OptionsScreen::Refresh() {
    const bool desktop = engine::Application::IsDesktopPlatform();
    ShowObject(displayModeOption.Get(), desktop);
    // In a desktop window the first control shows and this one hides; outside desktop both hide,
    // whatever the full-screen flag says.
    ShowObject(resolutionOption.Get(), desktop && engine::Screen::fullScreen);
}

}  // namespace Voltrik::Screens
