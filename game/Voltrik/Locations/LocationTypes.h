#pragma once
namespace Voltrik::Locations {
// Registers the level generation's component and asset types with the TypeRegistry.
void RegisterLocationTypes();
}  // namespace Voltrik::Locations
