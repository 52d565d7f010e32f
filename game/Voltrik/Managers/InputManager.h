#pragma once
// InputManager: folds keyboard, mouse and touch into the game's movement, direction and actions.
// For now it only takes its place among the root object's managers.
#include "Voltrik/Managers/Manager.h"

namespace Voltrik::Managers {

class InputManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.InputManager";
};

}  // namespace Voltrik::Managers
