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
    WireButton(pauseButton, this, &PauseScreen::Resume);
    WireButton(resumeButton, this, &PauseScreen::Resume);
    WireButton(exitButton, this, &PauseScreen::ExitToMenu);
    WireButton(optionsButton, this, &PauseScreen::Options);
    ShowObject(fullscreenButton.Get(), engine::Application::platform == engine::RuntimePlatform::WebGL);
}

void PauseScreen::OnDisable() {
    UnwireButton(pauseButton, this, &PauseScreen::Resume);
    UnwireButton(resumeButton, this, &PauseScreen::Resume);
    UnwireButton(exitButton, this, &PauseScreen::ExitToMenu);
    UnwireButton(optionsButton, this, &PauseScreen::Options);
    UIScreen::OnDisable();
}

void PauseScreen::Resume() { Back(); }

void PauseScreen::ExitToMenu() { Managers::MainManager::LoadMainMenu().WithName("MainManager.LoadMainMenu").Forget(); }

void PauseScreen::Options() { FindScreen<OptionsScreen>()->Open(); }

}  // namespace Voltrik::Screens
