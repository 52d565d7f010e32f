#pragma once
namespace Voltrik::Components {
// Registers the bots, the spawners and the autopilot with the TypeRegistry.
void RegisterBotTypes();
}  // namespace Voltrik::Components
