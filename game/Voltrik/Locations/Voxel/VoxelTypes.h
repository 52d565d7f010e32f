#pragma once
namespace Voltrik::Locations {
// Registers the voxel model component and asset types with the TypeRegistry.
void RegisterVoxelTypes();
}  // namespace Voltrik::Locations
