/*
 * Fills the type registry with the UI components and installs the maker for the transforms of UI
 * objects, so it must run before content naming these types loads.
 */
#include "engine/ui/UiTypes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    GameObject::SetRectTransformMaker([]() -> std::unique_ptr<Transform> { return std::make_unique<RectTransform>(); });
}

}  // namespace engine
