/*
 * Turns stored touch values or polled keyboard and mouse state into one frame's controls. Update
 * zeroes the results and lets one of two readers fill them, so nothing carries over from the frame
 * before. The mode comes from a configuration object fetched at enabling, or on the root object's
 * ready event if that is still to come.
 */
#include "Voltrik/Managers/InputManager.h"

#include <glm/geometric.hpp>

#include "engine/platform/Input.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Managers {

namespace {
// Held and not taken by the UI: a click on a button is the button's, not the hero's.
bool Held(int button) { return engine::Input::GetMouseButton(button) && !engine::Input::IsMouseButtonClaimed(button); }
}  // namespace

void InputManager::OnEnable() {
    if (MainManager::IsReady()) {
        FetchConfig();
    } else {
        MainManager::OnReady.Subscribe(this, &InputManager::HandleReady);
    }
}

void InputManager::OnDisable() { MainManager::OnReady.Unsubscribe(this, &InputManager::HandleReady); }

void InputManager::HandleReady() {
    MainManager::OnReady.Unsubscribe(this, &InputManager::HandleReady);
    FetchConfig();
}

void InputManager::FetchConfig() { localConfig = MainManager::GetManager<LocalConfig>(); }

// Asked again every frame, so a changed setting takes effect at the next Update.
bool InputManager::TouchControl() const {
    const LocalConfig* config = localConfig.Get();
    return MainManager::IsReady() && config && config->Get<bool>("touch_control");
}

void InputManager::Update() {
    resultMovement = glm::vec2(0.0f);
    resultDirection = glm::vec2(0.0f);
    resultMainAction = resultSecondaryAction = resultTertiaryAction = false;
    if (TouchControl()) {
        ReadTouch();
    } else {
        ReadKeyboardAndMouse();
    }
}

void InputManager::ReadTouch() {
    resultMovement = tmpMovement;
    // Compares the squared length, so a direction shorter than 0.00001 counts as released.
    const bool released = glm::dot(tmpDirection, tmpDirection) < 1e-10f;
    resultDirection = released ? tmpMovement : tmpDirection;
    resultMainAction = tmpMainAction;
    resultSecondaryAction = tmpSecondaryAction;
    resultTertiaryAction = tmpTertiaryAction;
}

void InputManager::ReadKeyboardAndMouse() {
    using engine::Input;
    using engine::KeyCode;
    // Opposite keys cancel out, while W with D gives (1, 1), a length of about 1.41.
    if (Input::GetKey(KeyCode::A)) resultMovement += glm::vec2(-1.0f, 0.0f);
    if (Input::GetKey(KeyCode::D)) resultMovement += glm::vec2(1.0f, 0.0f);
    if (Input::GetKey(KeyCode::S)) resultMovement += glm::vec2(0.0f, -1.0f);
    if (Input::GetKey(KeyCode::W)) resultMovement += glm::vec2(0.0f, 1.0f);
    resultMainAction = Held(0);
    resultSecondaryAction = Held(1);
    // Button 3 is the first side button; the middle button (2) is left free.
    resultTertiaryAction = Held(3);
    if (const Components::WorldCursor* cursor = worldCursor.Get()) {
        const glm::vec3 d = cursor->Direction();
        // World z becomes the second component: (3, 5, 4) gives (3, 4). Without a cursor the
        // direction stays at the zero set in Update.
        resultDirection = glm::vec2(d.x, d.z);
    }
}

void InputManager::Reflect(engine::FieldVisitor& v) {
    Manager::Reflect(v);
    v.Field("worldCursor", worldCursor);
}

}  // namespace Voltrik::Managers
