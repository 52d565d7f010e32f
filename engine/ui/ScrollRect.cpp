/*
 * Scrolls by changing the content's anchored position, which is the only scroll state. Drags and
 * wheel turns are converted to layout units and go through ScrollBy, which moves the content and
 * then has Clamp pull it back within bounds. The normalized positions are derived from the two
 * rectangles at each call, and their setters move the content directly. When the content or the
 * view is missing, these calls do nothing or report the resting value.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Both rectangles in layout units of the canvas.
struct Extents {
    // Each is (x, y, width, height) from the bottom-left corner, y upwards.
    glm::vec4 content;
    glm::vec4 view;
    float scale;
};

// Leaves `out` unset on failure, so callers must return before reading it.
bool Measure(const RectTransform* content, const RectTransform* view, Extents& out) {
    if (content == nullptr || view == nullptr) return false;
    const RectTransform::Layout c = content->ComputeLayout();
    out = {c.rect, view->ComputeLayout().rect, c.scale};
    return true;
}
}  // namespace

// Gives null when no viewport is set and the object's own transform isn't a RectTransform.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Measures the gap on each axis and moves the content by exactly that much. With a view from 0 to
// 100 and content 300 high from -250 to 50, the top lies 50 too low, so the content moves up by
// 50.
void ScrollRect::Clamp() {
    Extents e;
    RectTransform* c = content.Get();
    if (!Measure(c, View(), e)) return;
    glm::vec2 shift(0.0f);
    // Horizontal: the left edges meet when the content fits; else neither side shows a gap.
    const float cLeft = e.content.x, cRight = e.content.x + e.content.z;
    const float vLeft = e.view.x, vRight = e.view.x + e.view.z;
    if (e.content.z <= e.view.z) shift.x = vLeft - cLeft;
    else if (cLeft > vLeft) shift.x = vLeft - cLeft;
    else if (cRight < vRight) shift.x = vRight - cRight;
    const float cBottom = e.content.y, cTop = e.content.y + e.content.w;
    const float vBottom = e.view.y, vTop = e.view.y + e.view.w;
    if (e.content.w <= e.view.w) shift.y = vTop - cTop;
    else if (cTop < vTop) shift.y = vTop - cTop;
    else if (cBottom > vBottom) shift.y = vBottom - cBottom;
    // A disabled axis is left where it is, even if it shows a gap.
    if (!horizontal) shift.x = 0.0f;
    if (!vertical) shift.y = 0.0f;
    if (shift != glm::vec2(0.0f)) c->anchoredPosition += shift;
}

// Disabled axes are zeroed before the finite check, so a bad value there doesn't block the other
// axis. A NaN added to the position would stay in it through later moves.
void ScrollRect::ScrollBy(glm::vec2 units) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    if (!horizontal) units.x = 0.0f;
    if (!vertical) units.y = 0.0f;
    if (!std::isfinite(units.x) || !std::isfinite(units.y)) return;
    c->anchoredPosition += units;
    Clamp();
}

// With content 300 high in a view of 100 the range is 200; content moved up by 50 gives offset -50
// and position 0.75.
float ScrollRect::verticalNormalizedPosition() const {
    Extents e;
    if (!Measure(content.Get(), View(), e)) return 1.0f;
    const float range = e.content.w - e.view.w;
    if (range <= 0.0f) return 1.0f;
    const float offset = (e.view.y + e.view.w) - (e.content.y + e.content.w);  // 0 at the top, -range at the bottom
    return std::clamp(1.0f + offset / range, 0.0f, 1.0f);
}

// The inverse of the getter: 0.75 with range 200 puts the content's top 50 above the view's top.
// The value is clamped, so the result is in bounds without Clamp. The `vertical` switch isn't
// consulted.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Extents e;
    RectTransform* c = content.Get();
    if (!Measure(c, View(), e) || std::isnan(value)) return;
    const float range = e.content.w - e.view.w;
    if (range <= 0.0f) return;
    const float wantTop = e.view.y + e.view.w + (1.0f - std::clamp(value, 0.0f, 1.0f)) * range;
    c->anchoredPosition.y += wantTop - (e.content.y + e.content.w);
}

// Measured from the left edges: content starting 50 left of the view with range 200 gives 0.25.
float ScrollRect::horizontalNormalizedPosition() const {
    Extents e;
    if (!Measure(content.Get(), View(), e)) return 0.0f;
    const float range = e.content.z - e.view.z;
    if (range <= 0.0f) return 0.0f;
    return std::clamp((e.view.x - e.content.x) / range, 0.0f, 1.0f);
}

// Moving right through the content shifts it left, hence the subtraction.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Extents e;
    RectTransform* c = content.Get();
    if (!Measure(c, View(), e) || std::isnan(value)) return;
    const float range = e.content.z - e.view.z;
    if (range <= 0.0f) return;
    const float wantLeft = e.view.x - std::clamp(value, 0.0f, 1.0f) * range;
    c->anchoredPosition.x += wantLeft - e.content.x;
}

// Nothing to set up, since OnDrag works from the movement of each event alone.
void ScrollRect::OnBeginDrag(PointerEventData&) {}

// The delta is in pixels: 10 pixels at canvas scale 2 move the content 5 units, so it keeps up
// with the pointer.
void ScrollRect::OnDrag(PointerEventData& eventData) {
    Extents e;
    if (!Measure(content.Get(), View(), e)) return;
    ScrollBy(eventData.delta / e.scale);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

// Unlike a drag, the wheel step is already in layout units, so it isn't divided by the canvas
// scale.
void ScrollRect::OnScroll(PointerEventData& eventData) {
    // The wheel turned away from the user shows what lies above.
    ScrollBy(glm::vec2(eventData.scrollDelta.x, -eventData.scrollDelta.y) * scrollSensitivity);
}

// Repeated at each update because the content or the view can change size without any scrolling.
void ScrollRect::Update() { Clamp(); }

void ScrollRect::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
