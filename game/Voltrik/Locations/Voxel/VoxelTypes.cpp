/*
 * Makes the VoxelModel component known to the engine's type registry through a single call.
 */
#include "Voltrik/Locations/Voxel/VoxelTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"

namespace Voltrik::Locations {

void RegisterVoxelTypes() { engine::TypeRegistry::RegisterComponent<VoxelModel>(); }

}  // namespace Voltrik::Locations
