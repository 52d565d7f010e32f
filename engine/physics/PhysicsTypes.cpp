#include "engine/physics/PhysicsTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {}

}  // namespace engine
