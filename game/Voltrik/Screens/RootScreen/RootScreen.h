#pragma once
// RootScreen: the main menu, the bottom of the history. Play starts a level, Options opens the
// options, Exit quits. The exit button shows only on desktop players, the full-screen button only
// in a browser.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Screens/ButtonWiring.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class RootScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.RootScreen";

    // ---- authored (each may be absent) ----
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> optionsButton;
    engine::Ref<engine::Button> exitButton;
    // The object holding the FullScreenButton.
    engine::Ref<engine::GameObject> fullscreenButton;

    // What the buttons do; public so that scripts and tests can press them.
    // Starts the level flow without awaiting it.
    void Play();
    void Options();
    // Asks the application to quit.
    void Exit();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonWiring buttons_;
};

}  // namespace Voltrik::Screens
