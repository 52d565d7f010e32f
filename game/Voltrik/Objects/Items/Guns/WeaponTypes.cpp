/*
 * Enters the seven concrete weapon and projectile components in the engine's type registry, one
 * call per type.
 */
#include "Voltrik/Objects/Items/Guns/WeaponTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"
#include "Voltrik/Objects/Items/Guns/Mortar/Mortar.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketLauncher.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketSocket.h"
#include "Voltrik/Objects/Projectiles/ExplosiveProjectile.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"

namespace Voltrik {

void RegisterWeaponTypes() {
    using engine::TypeRegistry;
    // Item has no line because its pure virtual Use makes it abstract. Derived types are
    // registered besides their base, as Rocket and ExplosiveProjectile are besides Projectile, so
    // a new type needs its own line.
    TypeRegistry::RegisterComponent<Gun>();
    TypeRegistry::RegisterComponent<Mortar>();
    TypeRegistry::RegisterComponent<RocketLauncher>();
    TypeRegistry::RegisterComponent<RocketSocket>();
    TypeRegistry::RegisterComponent<Projectile>();
    TypeRegistry::RegisterComponent<ExplosiveProjectile>();
    TypeRegistry::RegisterComponent<Rocket>();
}

}  // namespace Voltrik
