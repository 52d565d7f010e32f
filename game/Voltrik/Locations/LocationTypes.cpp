/*
 * Registers the component and asset types of the level generation with the engine's type registry,
 * all from one function.
 */
#include "Voltrik/Locations/LocationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Locations/Constraints/AllowInColumn.h"
#include "Voltrik/Locations/Constraints/AllowInRange.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/LocationGeneratorWfc.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

// The generators and VoxelTile go in as components, while tile data, tile sets and constraints go
// in as assets. LocationGenerator is absent because its pure virtual methods rule out an instance.
void RegisterLocationTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<VoxelTile>();
    TypeRegistry::RegisterComponent<LocationGeneratorWfc>();
    TypeRegistry::RegisterComponent<Level1Generator>();
    TypeRegistry::RegisterAsset<VoxelTileData>();
    TypeRegistry::RegisterAsset<TileSet>();
    TypeRegistry::RegisterAsset<Constraints::AllowInRange>();
    TypeRegistry::RegisterAsset<Constraints::AllowInColumn>();
}

}  // namespace Voltrik::Locations
