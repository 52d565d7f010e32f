/*
 * Starts the player's way out of the main menu: into a level, into the options or out of the
 * program. Click handlers are added after the base screen is enabled and removed before it is
 * disabled, so each showing begins with an empty wiring.
 */
#include "Voltrik/Screens/RootScreen/RootScreen.h"

#include "engine/platform/Application.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"
#include "Voltrik/Screens/ScreenWiring.h"

namespace Voltrik::Screens {

void RootScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("playButton", playButton);
    v.Field("optionsButton", optionsButton);
    v.Field("exitButton", exitButton);
    v.Field("fullscreenButton", fullscreenButton);
}

void RootScreen::OnEnable() {
    UIScreen::OnEnable();
    buttons_.Add(playButton, [this] { Play(); });
    buttons_.Add(optionsButton, [this] { Options(); });
    buttons_.Add(exitButton, [this] { Exit(); });
    // The button reference picks the ShowObject overload that switches the button's whole object.
    // Wiring it first is harmless on other platforms, since a hidden button gets no clicks.
    ShowObject(exitButton, engine::Application::IsDesktopPlatform());
    ShowObject(fullscreenButton.Get(), engine::Application::platform == engine::RuntimePlatform::WebGL);
}

void RootScreen::OnDisable() {
    buttons_.Clear();
    UIScreen::OnDisable();
}

void RootScreen::Play() { Managers::MainManager::LoadLevel().WithName("MainManager.LoadLevel").Forget(); }

void RootScreen::Options() { FindScreen<OptionsScreen>()->Open(); }

void RootScreen::Exit() { engine::Application::Quit(); }

}  // namespace Voltrik::Screens
