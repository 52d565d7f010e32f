/*
 * Lets one call make these component types known to the TypeRegistry, so a caller needs no header
 * of theirs; another type takes an include and a registration here.
 */
#include "Voltrik/Components/WorldTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Components/Exit.h"
#include "Voltrik/Components/ObjectLinks.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Components/Waker.h"

namespace Voltrik::Components {

void RegisterWorldTypes() {
    engine::TypeRegistry::RegisterComponent<Sleeper>();
    engine::TypeRegistry::RegisterComponent<ObjectLinks>();
    engine::TypeRegistry::RegisterComponent<Waker>();
    engine::TypeRegistry::RegisterComponent<Exit>();
}

}  // namespace Voltrik::Components
