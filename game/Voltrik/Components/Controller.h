#pragma once
// Controller: the base of whatever steers a unit (the player's controller, the bots), so that a
// template's controller can be found and removed whatever its kind.
#include "engine/core/Component.h"

namespace Voltrik::Components {

class Controller : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Controller";
};

}  // namespace Voltrik::Components
