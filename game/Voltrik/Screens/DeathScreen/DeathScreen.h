#pragma once
// DeathScreen: shown in place of the in-game screen when the hero is gone (history [root, death]).
// Restart closes it and loads a level again; Exit returns to the main menu.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Screens/ButtonWiring.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class DeathScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.DeathScreen";

    // ---- authored (each may be absent) ----
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> exitButton;

    // What the buttons do; public so that scripts and tests can press them. Both start their flow
    // without awaiting it.
    void Restart();
    void ExitToMenu();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonWiring buttons_;
};

}  // namespace Voltrik::Screens
