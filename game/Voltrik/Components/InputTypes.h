#pragma once
namespace Voltrik::Components {
// Registers the player's input types (controller, cursor, camera followers, touch sticks) with the
// TypeRegistry.
void RegisterInputTypes();
}  // namespace Voltrik::Components
