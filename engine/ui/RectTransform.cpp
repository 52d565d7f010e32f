/*
 * Works out rectangles on demand from anchors, pivot and offsets, caching nothing. ComputeLayout
 * recurses up to the root and places each rectangle in its parent's on the way back, so each query
 * costs the depth of the hierarchy and sees changes to an ancestor at once. The other queries
 * convert its result, either to pivot-relative layout units or to screen pixels.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Rectangles are (x, y, width, height) with y upwards. In a parent of 200 by 100 at the origin,
// anchors (0, 0) to (1, 1), size delta (-20, -10), a centred pivot and no offset give size (180,
// 90), pivot point (100, 50) and corner (10, 5).
glm::vec4 RectTransform::PlaceInParent(const glm::vec4& parentRect, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                       glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot) {
    const glm::vec2 origin(parentRect.x, parentRect.y);
    const glm::vec2 parentSize(parentRect.z, parentRect.w);
    const glm::vec2 lo = origin + parentSize * anchorMin;
    const glm::vec2 hi = origin + parentSize * anchorMax;
    const glm::vec2 size = (hi - lo) + sizeDelta;
    const glm::vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    Layout layout;
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent())) {
        layout = parent->ComputeLayout();
    } else {
        // Without a RectTransform parent the screen stands in as the parent rectangle; negative
        // screen sizes count as 0.
        layout.rect = {0.0f, 0.0f, static_cast<float>(std::max(Screen::width, 0)),
                       static_cast<float>(std::max(Screen::height, 0))};
    }
    // Only the outermost canvas of the chain is taken; a canvas below it is placed like an
    // ordinary rectangle.
    Canvas* canvas = layout.canvas == nullptr && gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    if (canvas == nullptr) {
        layout.rect = PlaceInParent(layout.rect, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot);
        return layout;
    }
    // The root canvas covers the whole screen, so its own anchors, position and size delta have no
    // effect here. A screen 1920 wide at scale 2 is 960 layout units wide.
    layout.canvas = canvas;
    layout.scale = canvas->scaleFactor();
    layout.rect = {0.0f, 0.0f, static_cast<float>(std::max(Screen::width, 0)) / layout.scale,
                   static_cast<float>(std::max(Screen::height, 0)) / layout.scale};
    return layout;
}

glm::vec2 RectTransform::Size() const {
    const glm::vec4 r = ComputeLayout().rect;
    return {r.z, r.w};
}

glm::vec4 RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Scaling position and size alike turns layout units into pixels.
glm::vec4 RectTransform::ScreenRect() const {
    const Layout l = ComputeLayout();
    return l.rect * l.scale;
}

// The order is bottom-left, top-left, top-right, bottom-right, in screen pixels with z at 0.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::vec4 r = ScreenRect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.w, 0.0f), glm::vec3(r.x + r.z, r.y + r.w, 0.0f),
            glm::vec3(r.x + r.z, r.y, 0.0f)};
}

// The point is brought from pixels to layout units before the pivot is subtracted, as the pivot
// point is in layout units.
glm::vec2 RectTransform::ScreenPointToLocalPoint(glm::vec2 screen) const {
    const Layout l = ComputeLayout();
    const glm::vec2 pivotPoint(l.rect.x + l.rect.z * pivot.x, l.rect.y + l.rect.w * pivot.y);
    return screen / l.scale - pivotPoint;
}

// All four edges count as inside, so a point on the shared edge of two neighbours lies in both.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const glm::vec4 r = ScreenRect();
    return screen.x >= r.x && screen.y >= r.y && screen.x <= r.x + r.z && screen.y <= r.y + r.w;
}

// Changing the size delta changes the size one for one while the anchors' span stays put. A
// stretched width of 180 with delta -20, asked to be 150, gets delta -50. An axis other than 0
// means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    const float current = Size()[a];
    sizeDelta[a] += size - current;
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
