/*
 * Wires the two buttons to their actions for as long as the screen is enabled, and starts the
 * level or menu load as a forgotten task.
 */
#include "Voltrik/Screens/DeathScreen/DeathScreen.h"

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Screens/ScreenWiring.h"

namespace Voltrik::Screens {

void DeathScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("restartButton", restartButton);
    v.Field("exitButton", exitButton);
}

void DeathScreen::OnEnable() {
    UIScreen::OnEnable();
    buttons_.Add(restartButton, [this] { Restart(); });
    buttons_.Add(exitButton, [this] { ExitToMenu(); });
}

void DeathScreen::OnDisable() {
    // Drops the listeners here because OnEnable adds them anew each time; otherwise one click
    // would run its action twice after re-enabling.
    buttons_.Clear();
    UIScreen::OnDisable();
}

void DeathScreen::Restart() {
    Close();
    Managers::MainManager::LoadLevel().WithName("MainManager.LoadLevel").Forget();
}

void DeathScreen::ExitToMenu() { Managers::MainManager::LoadMainMenu().WithName("MainManager.LoadMainMenu").Forget(); }

}  // namespace Voltrik::Screens
