#pragma once
// PauseScreen: the pause menu over the stopped game. Resume (and the pause button) step back to
// the in-game screen, which resumes time; Exit returns to the main menu; Options opens the
// options. The full-screen button shows only in a browser.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Screens/ButtonWiring.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class PauseScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.PauseScreen";

    // ---- authored (each may be absent) ----
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> optionsButton;
    // The object holding the FullScreenButton.
    engine::Ref<engine::GameObject> fullscreenButton;

    // What the buttons do; public so that scripts and tests can press them.
    // One step back in the history.
    void Resume();
    // Starts the main-menu flow without awaiting it.
    void ExitToMenu();
    void Options();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonWiring buttons_;
};

}  // namespace Voltrik::Screens
