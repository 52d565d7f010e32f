/*
 * Registers AttractMode from here, so callers need not include the component's own header.
 */
#include "Voltrik/Components/AttractTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Components/AttractMode.h"

namespace Voltrik::Components {

void RegisterAttractTypes() { engine::TypeRegistry::RegisterComponent<AttractMode>(); }

}  // namespace Voltrik::Components
