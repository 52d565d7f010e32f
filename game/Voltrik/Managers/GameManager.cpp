#include "Voltrik/Managers/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Voltrik::Managers {

engine::Task<> GameManager::Init(engine::Ref<Components::SceneData> sceneData) {
    (void)sceneData;
    SetReady(true);
    co_return;
}

void GameManager::Dissolve() {
    if (Unit* hero = hero_.Get()) engine::Object::Destroy(hero->gameObject());
    SetReady(false);
    hero_ = {};
}

}  // namespace Voltrik::Managers
