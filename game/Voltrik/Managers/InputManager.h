#pragma once
// InputManager: folds the input devices into the controls the player's controller reads: a
// movement vector, a direction vector (both in the ground plane, x right, y forward) and three
// held actions. Every frame it picks one of two modes by the configuration value
// "touch_control":
//   - touch: the values last written through the setters (by the on-screen sticks); a released
//     direction (zero) reports the movement instead, so a unit faces where it moves;
//   - keyboard and mouse: W A S D summed (not normalised), the held mouse buttons 0, 1 and 3 as
//     main, secondary and tertiary action, and the world cursor's horizontal direction. A button
//     press the UI took (a click on a button) is no action.
// Before the root object is ready it is in keyboard-and-mouse mode. The setters' values are never
// cleared by the manager and survive a switch of mode.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "Voltrik/Components/WorldCursor.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Managers/Manager.h"

namespace Voltrik::Managers {

class InputManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.InputManager";

    // Reads give this frame's values; writes store touch-mode input for the coming frames.
    glm::vec2 Movement() const { return resultMovement; }
    void SetMovement(glm::vec2 value) { tmpMovement = value; }
    glm::vec2 Direction() const { return resultDirection; }
    void SetDirection(glm::vec2 value) { tmpDirection = value; }
    bool MainAction() const { return resultMainAction; }
    void SetMainAction(bool value) { tmpMainAction = value; }
    bool SecondaryAction() const { return resultSecondaryAction; }
    void SetSecondaryAction(bool value) { tmpSecondaryAction = value; }
    bool TertiaryAction() const { return resultTertiaryAction; }
    void SetTertiaryAction(bool value) { tmpTertiaryAction = value; }

    // Authored in the boot scene; the setter is for scenes built in code.
    Components::WorldCursor* WorldCursor() const { return worldCursor.Get(); }
    void SetWorldCursor(Components::WorldCursor* cursor) { worldCursor = cursor; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool TouchControl() const;
    void FetchConfig();
    void HandleReady();
    void ReadTouch();
    void ReadKeyboardAndMouse();

    engine::Ref<Components::WorldCursor> worldCursor;
    engine::Ref<LocalConfig> localConfig;
    glm::vec2 resultMovement{0.0f};
    glm::vec2 resultDirection{0.0f};
    bool resultMainAction = false;
    bool resultSecondaryAction = false;
    bool resultTertiaryAction = false;
    glm::vec2 tmpMovement{0.0f};
    glm::vec2 tmpDirection{0.0f};
    bool tmpMainAction = false;
    bool tmpSecondaryAction = false;
    bool tmpTertiaryAction = false;
};

}  // namespace Voltrik::Managers
