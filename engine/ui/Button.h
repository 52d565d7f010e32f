#pragma once
// Button: a selectable that raises onClick when clicked or submitted (Enter or Space while it has
// the focus), only while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static constexpr const char* ClassName = "Engine.UI.Button";

    Event<> onClick;

    // Clicks the button from code, as a click would (nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
};

}  // namespace engine
