#pragma once
namespace Voltrik::Components {
// Registers the main menu's attract mode with the TypeRegistry.
void RegisterAttractTypes();
}  // namespace Voltrik::Components
