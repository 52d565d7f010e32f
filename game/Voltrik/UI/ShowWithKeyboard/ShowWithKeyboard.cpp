/*
 * Sets the target's visibility from the platform, once per enabling.
 */
#include "Voltrik/UI/ShowWithKeyboard/ShowWithKeyboard.h"

#include "engine/platform/Application.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void ShowWithKeyboard::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("target", target);
}

void ShowWithKeyboard::OnEnable() {
    // Sets both states, so the target's authored active flag does not matter.
    if (engine::GameObject* go = target.Get()) go->SetActive(!engine::Application::IsMobilePlatform());
}

}  // namespace Voltrik::UI
