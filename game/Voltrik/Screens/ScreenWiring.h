#pragma once
// What the game's screens share: showing optional objects and finding another screen through the
// UI manager.
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"

namespace Voltrik::Screens {

// Activates or deactivates an optional object.
inline void ShowObject(engine::GameObject* object, bool state) {
    if (object) object->SetActive(state);
}

inline void ShowObject(const engine::Ref<engine::Button>& button, bool state) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(state);
}

// The registered screen of class T; InvalidOperation when there is no root object to ask.
template <class T>
T* FindScreen() {
    Managers::UIManager* ui = Managers::MainManager::GetManager<Managers::UIManager>();
    if (!ui) throw engine::InvalidOperation(std::string("No UI manager to find the screen ") + T::ClassName + " in");
    return ui->GetScreen<T>();
}

}  // namespace Voltrik::Screens
