#pragma once
// GameManager: owns the hero and the level set-up. For now it only takes its place among the
// root object's managers.
#include "Voltrik/Managers/Manager.h"

namespace Voltrik::Managers {

class GameManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.GameManager";
};

}  // namespace Voltrik::Managers
