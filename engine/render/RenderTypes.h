#pragma once
namespace engine {
// Registers the render module's component and asset types with the TypeRegistry.
void RegisterRenderTypes();
}  // namespace engine
