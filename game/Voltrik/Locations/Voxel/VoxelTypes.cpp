#include "Voltrik/Locations/Voxel/VoxelTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace Voltrik::Locations {

void RegisterVoxelTypes() {}

}  // namespace Voltrik::Locations
