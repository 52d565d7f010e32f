#pragma once
namespace engine {
// Registers the physics module's component and asset types with the TypeRegistry.
void RegisterPhysicsTypes();
}  // namespace engine
