#include "engine/ui/UiTypes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<RectTransform>();
    TypeRegistry::RegisterComponent<Canvas>();
    TypeRegistry::RegisterComponent<CanvasScaler>();
    TypeRegistry::RegisterComponent<RectMask2D>();
    TypeRegistry::RegisterComponent<Image>();
    TypeRegistry::RegisterComponent<Text>();
    TypeRegistry::RegisterComponent<Selectable>();
    TypeRegistry::RegisterComponent<Button>();
    TypeRegistry::RegisterComponent<ScrollRect>();
    TypeRegistry::RegisterComponent<LayoutElement>();
    TypeRegistry::RegisterComponent<HorizontalLayoutGroup>();
    TypeRegistry::RegisterComponent<VerticalLayoutGroup>();
    TypeRegistry::RegisterComponent<ContentSizeFitter>();
    GameObject::SetRectTransformMaker([]() -> std::unique_ptr<Transform> { return std::make_unique<RectTransform>(); });
}

}  // namespace engine
