#include "Voltrik/Locations/LocationTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Voltrik::Locations {

void RegisterLocationTypes() {}

}  // namespace Voltrik::Locations
