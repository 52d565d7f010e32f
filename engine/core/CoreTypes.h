#pragma once
namespace engine {
// Registers the core module's component classes with the TypeRegistry.
void RegisterCoreTypes();
}  // namespace engine
