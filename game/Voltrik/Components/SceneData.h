#pragma once
// SceneData: the one component every content scene carries on its object named "SceneData". It
// tells the scene flow where the menu camera stands and the game manager where the hero starts
// and which generator builds the level.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "Voltrik/Locations/LocationGenerator.h"

namespace Voltrik::Components {

class SceneData : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.SceneData";

    // Where the main camera is placed while the main menu is shown.
    engine::Ref<engine::Transform> cameraSpawn;
    // Where the hero starts; overwritten with the generator's start position when there is one.
    glm::vec3 heroSpawnPosition{0.0f};
    // The level generator; may be absent.
    engine::Ref<Locations::LocationGenerator> locationGenerator;

    void Reflect(engine::FieldVisitor& visitor) override;
};

}  // namespace Voltrik::Components
