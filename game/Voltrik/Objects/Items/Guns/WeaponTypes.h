#pragma once

namespace Voltrik {

// Registers the guns, turrets, launch tubes and projectiles with the type registry.
void RegisterWeaponTypes();

}  // namespace Voltrik
