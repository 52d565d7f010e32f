/*
 * Steers a unit from the player's input. Init binds the unit and the two managers, and Update then
 * works in a fixed order each frame: movement, facing, socket aim, firing. Aiming comes before the
 * primary items are used, so they are used with this frame's aim.
 */
#include "Voltrik/Components/InputController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Components {

void InputController::Init(Unit* target) {
    if (!target) target = gameObject()->GetComponent<Unit>();
    if (!target) engine::Log::Error("[" + gameObject()->GetName() + "][InputController] Init failed.");
    unit = target;
    inputManager = Managers::MainManager::GetManager<Managers::InputManager>();
    localConfig = Managers::MainManager::GetManager<Managers::LocalConfig>();
}

void InputController::Update() {
    const Managers::InputManager* input = inputManager.Get();
    // Returning here does not zero the unit's move direction; it stays as last written.
    if (!input || Managers::MainManager::GamePaused()) return;
    Unit* controlled = unit.Get();
    if (!controlled) return;

    const glm::vec2 movement = input->Movement();
    controlled->moveDirection = glm::vec3(movement.x, 0.0f, movement.y);
    const glm::vec2 direction = input->Direction();
    controlled->Rotate(glm::vec3(direction.x, 0.0f, direction.y));

    const Managers::LocalConfig* config = localConfig.Get();
    // A missing configuration counts as no touch control, so the sockets then follow the cursor.
    AimSockets(*controlled, config && config->Get<bool>("touch_control"));

    if (input->MainAction()) controlled->UsePrimary();
}

void InputController::AimSockets(const Unit& target, bool touchControl) const {
    // Relies on Update having returned already when the input manager is null; another caller
    // would need the same check.
    const WorldCursor* cursor = inputManager->WorldCursor();
    for (const auto* sockets : {&target.primarySockets, &target.secondarySockets}) {
        for (const engine::Ref<ItemSocket>& ref : *sockets) {
            ItemSocket* socket = ref.Get();
            if (!socket || !socket->rotatable) continue;
            if (touchControl) {
                // Without a cursor to aim at, items fire along the hero's facing.
                socket->transform()->SetLocalRotation(engine::Quaternion::Identity());
            } else if (cursor) {
                // With neither touch control nor a cursor, the socket keeps the rotation it had.
                socket->transform()->LookAt(cursor->Position());
            }
        }
    }
}

}  // namespace Voltrik::Components
