/*
 * Registers Transform so that content can name it as a component type.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes() { TypeRegistry::RegisterComponent<Transform>(); }

}  // namespace engine
