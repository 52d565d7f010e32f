#pragma once
namespace Voltrik::Components {
// Registers sleeping, the object links, the waker and the level exit with the TypeRegistry.
void RegisterWorldTypes();
}  // namespace Voltrik::Components
