#pragma once
// TouchAxisDirection: the stick that feeds the input manager's direction and holds its main
// action down while pressed, so aiming with it also fires. It writes on every press, drag,
// release and enable; the input manager (fetched from the root object when enabled) uses the
// values in touch mode.
#include "engine/core/Ref.h"
#include "Voltrik/Managers/InputManager.h"
#include "Voltrik/UI/TouchAxis/TouchAxis.h"

namespace Voltrik::UI {

class TouchAxisDirection : public TouchAxis {
public:
    static constexpr const char* ClassName = "Voltrik.UI.TouchAxisDirection";

protected:
    void OnEnable() override;
    void RefreshValue(engine::PointerEventData& eventData) override;
    void ResetPosition() override;

private:
    engine::Ref<Managers::InputManager> inputManager;
};

}  // namespace Voltrik::UI
