#pragma once
// TouchAxis: an on-screen virtual stick. While pressed, the handle follows the pointer inside the
// stick's area and `value` reports where: the pointer's offset from the area's pivot, confined to
// a circle of half the area's width, divided by half the area's width (x) and height (y). Released
// (and whenever the component is enabled), the handle springs back to the centre and `value` is
// (0, 0). The area is expected to be anchored (its size delta is its size) and the handle
// anchored at the area's centre.
//
// Every event goes through the virtual steps below, so the subclasses (the movement and direction
// sticks that write the input manager) see each press, drag, release and enable.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Voltrik::UI {

class TouchAxis : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IDragHandler {
public:
    static constexpr const char* ClassName = "Voltrik.UI.TouchAxis";

    // ---- authored ----
    engine::Ref<engine::RectTransform> area;
    engine::Ref<engine::RectTransform> handle;

    glm::vec2 value{0.0f};

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    // Moves the handle to the pointer and recomputes `value`. Without an area, or for an area of
    // no width or height (where no value exists), nothing changes.
    virtual void RefreshValue(engine::PointerEventData& eventData);
    // `value` and the handle back to the centre.
    virtual void ResetPosition();
};

}  // namespace Voltrik::UI
