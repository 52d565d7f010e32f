#pragma once
namespace Voltrik::UI {
// Registers the toggles, tabs, the value bar and the gallery's components with the TypeRegistry.
void RegisterWidgetTypes();
}  // namespace Voltrik::UI
