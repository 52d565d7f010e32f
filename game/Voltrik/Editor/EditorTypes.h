#pragma once
namespace Voltrik::Editor {
// Registers the viewer tools' component and asset types with the TypeRegistry.
void RegisterEditorTypes();
}  // namespace Voltrik::Editor
