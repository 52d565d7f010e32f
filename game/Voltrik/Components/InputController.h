#pragma once
// InputController: the controller the game manager puts on the hero. Every frame, unless the game
// is paused, it copies the input manager's movement and direction into the unit (y of the input
// to world z), turns the unit's rotatable sockets (primary, then secondary) toward the world
// cursor, or straight ahead in touch mode, and uses the primary items while the main action is
// held. It never uses the secondary items.
//
// Call Init once, right after adding it. Until then, and for good when Init found no unit, it does
// nothing.
#include "engine/core/Ref.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Managers/InputManager.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik::Components {

class InputController : public Controller {
public:
    static constexpr const char* ClassName = "Voltrik.Components.InputController";

    // Takes `unit`, or the unit on this object when null; without one it logs
    // "[<object name>][InputController] Init failed." and stays idle. Fetches the input manager
    // and the configuration from the root object in every case (MainManager::GetManager throws
    // when the root object lacks them).
    void Init(Unit* unit);

    Unit* ControlledUnit() const { return unit.Get(); }

protected:
    void Update() override;

private:
    void AimSockets(const Unit& target, bool touchControl) const;

    engine::Ref<Unit> unit;
    engine::Ref<Managers::InputManager> inputManager;
    engine::Ref<Managers::LocalConfig> localConfig;
};

}  // namespace Voltrik::Components
