#pragma once
// Watcher: the camera follower on the main camera. Every frame, while `target` is set, its object
// moves to target position + `offset` and looks at the target (world up as up); with no target
// it stays where it is. The game manager points it at the hero; the world cursor and the map
// camera read its target.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Voltrik {

class Watcher : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Watcher";

    engine::Ref<engine::GameObject> target;
    glm::vec3 offset{0.0f, 20.0f, -20.0f};

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};

}  // namespace Voltrik
