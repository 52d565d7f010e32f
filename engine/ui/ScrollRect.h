#pragma once
// ScrollRect: moves its `content` rectangle inside its `viewport` (its own rectangle when not
// set) by dragging and by the mouse wheel, along the enabled axes, and keeps the content within
// bounds: a content larger than the viewport never leaves a gap at either end, a smaller one
// sits at the top (vertically) or the left (horizontally). Put a RectMask2D on the viewport to
// clip the content, and a raycast-target graphic on it so drags on empty space scroll too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    static constexpr const char* ClassName = "Engine.UI.ScrollRect";

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // Layout units per wheel notch.
    float scrollSensitivity = 30.0f;

    // 0 at the bottom (left), 1 at the top (right); 1 (0) when nothing can scroll.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    // Moves the content by `units` (layout units) on the enabled axes, then back within bounds.
    void ScrollBy(glm::vec2 units);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    void Clamp();
    RectTransform* View() const;
};

}  // namespace engine
