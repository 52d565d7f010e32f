#include "Voltrik/RegisterTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Voltrik {

void RegisterTypes() {
}

}  // namespace Voltrik
