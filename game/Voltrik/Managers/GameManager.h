#pragma once
// GameManager: owns the hero, the one unit the player steers and that survives from level to
// level. The scene flow hands it each loaded level's SceneData through Init(); every frame it
// watches for the hero's death and swaps the in-game screen for the death screen.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "Voltrik/Components/SceneData.h"
#include "Voltrik/Managers/Manager.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik::Managers {

class GameManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.GameManager";

    // The current hero; null before the first level and after its death or Dissolve().
    Unit* Hero() const { return hero_.Get(); }

    // Generates the scene's level (when it has a generator), then creates the hero at the start
    // or moves the surviving one there; the manager is ready when the task completes.
    engine::Task<> Init(engine::Ref<Components::SceneData> sceneData);
    // Destroys the hero (if any) and clears the ready flag.
    void Dissolve();

protected:
    engine::Ref<Unit> hero_;
};

}  // namespace Voltrik::Managers
