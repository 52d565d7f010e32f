#pragma once
namespace engine {
// Registers the UI module's component classes with the TypeRegistry, and makes RectTransform
// the transform of UI objects (GameObject::CreateUI, content with a "rectTransform").
void RegisterUiTypes();
}  // namespace engine
