/*
 * Sends the stick's value and a pressed flag to the input manager after each base refresh or
 * reset. The manager is fetched before TouchAxis::OnEnable, because that call already reaches the
 * ResetPosition override here, which writes to it.
 */
#include "Voltrik/UI/TouchAxis/TouchAxisDirection.h"

#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void TouchAxisDirection::OnEnable() {
    inputManager = Managers::MainManager::GetManager<Managers::InputManager>();
    TouchAxis::OnEnable();
}

void TouchAxisDirection::RefreshValue(engine::PointerEventData& eventData) {
    TouchAxis::RefreshValue(eventData);
    if (Managers::InputManager* input = inputManager.Get()) {
        input->SetDirection(value);
        input->SetMainAction(true);
    }
}

void TouchAxisDirection::ResetPosition() {
    TouchAxis::ResetPosition();
    if (Managers::InputManager* input = inputManager.Get()) {
        input->SetDirection(value);
        input->SetMainAction(false);
    }
}

}  // namespace Voltrik::UI
