#include "engine/platform/PlatformTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPlatformTypes() {}

}  // namespace engine
