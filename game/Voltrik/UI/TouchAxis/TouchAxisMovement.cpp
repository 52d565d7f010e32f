/*
 * Sends the stick's value to the input manager once the base step has updated it. OnEnable fetches
 * the manager first, since the base enabling resets through the override here.
 */
#include "Voltrik/UI/TouchAxis/TouchAxisMovement.h"

#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void TouchAxisMovement::OnEnable() {
    inputManager = Managers::MainManager::GetManager<Managers::InputManager>();
    TouchAxis::OnEnable();
}

void TouchAxisMovement::RefreshValue(engine::PointerEventData& eventData) {
    TouchAxis::RefreshValue(eventData);
    if (Managers::InputManager* input = inputManager.Get()) input->SetMovement(value);
}

void TouchAxisMovement::ResetPosition() {
    TouchAxis::ResetPosition();
    if (Managers::InputManager* input = inputManager.Get()) input->SetMovement(value);
}

}  // namespace Voltrik::UI
