/*
 * Turns clicks on the pause menu into navigation: resuming goes through the shared history,
 * options are opened on top of it, and leaving hands over to the main manager's menu flow. The
 * button handlers live from enabling to disabling.
 */
#include "Voltrik/Screens/PauseScreen/PauseScreen.h"

#include "engine/platform/Application.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Screens/OptionsScreen/OptionsScreen.h"
#include "Voltrik/Screens/ScreenWiring.h"

namespace Voltrik::Screens {

void PauseScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("pauseButton", pauseButton);
    v.Field("resumeButton", resumeButton);
    v.Field("exitButton", exitButton);
    v.Field("optionsButton", optionsButton);
    v.Field("fullscreenButton", fullscreenButton);
}

void PauseScreen::OnEnable() {
    UIScreen::OnEnable();
    buttons_.Add(pauseButton, [this] { Resume(); });
    buttons_.Add(resumeButton, [this] { Resume(); });
    buttons_.Add(exitButton, [this] { ExitToMenu(); });
    buttons_.Add(optionsButton, [this] { Options(); });
    ShowObject(fullscreenButton.Get(), engine::Application::platform == engine::RuntimePlatform::WebGL);
}

void PauseScreen::OnDisable() {
    // OnEnable adds the handlers at each showing, so they must go at each hiding; otherwise
    // reopening the menu would add them a second time.
    buttons_.Clear();
    UIScreen::OnDisable();
}

void PauseScreen::Resume() { Back(); }

void PauseScreen::ExitToMenu() { Managers::MainManager::LoadMainMenu().WithName("MainManager.LoadMainMenu").Forget(); }

void PauseScreen::Options() { FindScreen<OptionsScreen>()->Open(); }

}  // namespace Voltrik::Screens
