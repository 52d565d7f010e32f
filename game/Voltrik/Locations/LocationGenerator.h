#pragma once
// LocationGenerator: the level generator a scene's SceneData names. The game manager awaits
// Generate() and then reads GetStartPosition().
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/task/Task.h"

namespace Voltrik::Locations {

class LocationGenerator : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.LocationGenerator";

    // Builds the level's terrain; the task completes when the tiles stand. Starts running at once
    // (up to its first frame wait); keep the Task and await it, or Forget() it.
    virtual engine::Task<void> Generate() = 0;
    // Where the hero starts; valid after Generate() has completed.
    virtual glm::vec3 GetStartPosition() = 0;

protected:
    LocationGenerator() = default;
};

}  // namespace Voltrik::Locations
