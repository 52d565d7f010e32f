/*
 * Turns pointer events into a stick position. Press and drag both end in RefreshValue, release and
 * enabling in ResetPosition, and each of these moves the handle and sets value together.
 */
#include "Voltrik/UI/TouchAxis/TouchAxis.h"

#include <glm/geometric.hpp>

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void TouchAxis::OnEnable() { ResetPosition(); }

void TouchAxis::OnPointerDown(engine::PointerEventData& eventData) { RefreshValue(eventData); }

void TouchAxis::OnDrag(engine::PointerEventData& eventData) { RefreshValue(eventData); }

void TouchAxis::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    ResetPosition();
}

void TouchAxis::RefreshValue(engine::PointerEventData& eventData) {
    const engine::RectTransform* stick = area.Get();
    if (!stick) return;
    const glm::vec2 half = 0.5f * stick->sizeDelta;
    // A collapsed area would divide by zero and hand NaN to the player's movement.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    glm::vec2 p = stick->ScreenPointToLocalPoint(eventData.position);
    // Comparing squares keeps the root for points outside the circle, where the length cannot be
    // 0. In a 200 by 200 area, (300, 400) has length 500, is scaled by 100/500 to (60, 80) and
    // gives the value (0.6, 0.8).
    const float lengthSquared = glm::dot(p, p);
    if (lengthSquared > half.x * half.x) p *= half.x / glm::sqrt(lengthSquared);
    if (engine::RectTransform* knob = handle.Get()) knob->anchoredPosition = p;
    value = glm::vec2(p.x / half.x, p.y / half.y);
}

void TouchAxis::ResetPosition() {
    value = glm::vec2(0.0f);
    if (engine::RectTransform* knob = handle.Get()) knob->anchoredPosition = glm::vec2(0.0f);
}

void TouchAxis::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("area", area);
    v.Field("handle", handle);
}

}  // namespace Voltrik::UI
