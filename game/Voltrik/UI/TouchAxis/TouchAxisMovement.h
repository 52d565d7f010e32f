#pragma once
// TouchAxisMovement: the stick that feeds the input manager's movement. It writes on every press, drag, release and
// enable; the input manager (fetched from the root object when enabled) uses the values in touch
// mode.
#include "engine/core/Ref.h"
#include "Voltrik/Managers/InputManager.h"
#include "Voltrik/UI/TouchAxis/TouchAxis.h"

namespace Voltrik::UI {

class TouchAxisMovement : public TouchAxis {
public:
    static constexpr const char* ClassName = "Voltrik.UI.TouchAxisMovement";

protected:
    void OnEnable() override;
    void RefreshValue(engine::PointerEventData& eventData) override;
    void ResetPosition() override;

private:
    engine::Ref<Managers::InputManager> inputManager;
};

}  // namespace Voltrik::UI
