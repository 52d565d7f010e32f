#pragma once
namespace engine {
// Registers the platform module's component and asset types with the TypeRegistry.
void RegisterPlatformTypes();
}  // namespace engine
