#pragma once
// Selectable: the base of controls a pointer or the keyboard can operate. It tints its target
// graphic by its state: disabled (not interactable), pressed (a pointer that went down on it is
// still down), selected (it has the keyboard focus), highlighted (a pointer is over it), normal.
// A control that is not interactable takes no events of its own, but its graphics still catch
// the pointer: what lies under them gets nothing either.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static constexpr const char* ClassName = "Engine.UI.Selectable";

    // The graphic tinted by the state; the Graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.75f, 0.85f, 1.0f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, and active and enabled.
    bool IsInteractable() const;
    SelectionState state() const;
    Graphic* graphic() const;

    // Enabled selectables, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Applies the tint of the current state.
    void UpdateTint();

private:
    bool interactable_ = true;
    int pointersInside_ = 0;
    int pointersDown_ = 0;
    bool selected_ = false;
};

}  // namespace engine
