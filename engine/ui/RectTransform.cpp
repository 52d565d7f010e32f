#include "engine/ui/RectTransform.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

glm::vec2 RectTransform::Size() const {
    glm::vec2 parentSize(0.0f);
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) parentSize = parent->Size();
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec4 RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Reflect(FieldVisitor& v) {
    Transform::Reflect(v);
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
    v.Field("pivot", pivot);
}

}  // namespace engine
