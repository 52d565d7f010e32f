#include "Voltrik/Objects/Items/Guns/WeaponTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"

namespace Voltrik {

void RegisterWeaponTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Gun>();
    TypeRegistry::RegisterComponent<Projectile>();
}

}  // namespace Voltrik
