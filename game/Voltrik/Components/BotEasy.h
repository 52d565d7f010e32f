#pragma once
// BotEasy: picks the first enemy it sees every frame, aims its rotatable sockets straight at it,
// turns its unit toward it and keeps between `battleDistanceMin` and `battleDistanceMax`: farther
// than the maximum it drives forward, closer than the minimum backward, and in between (both
// edges included) it circles to its left. It uses its primary items while the enemy is closer
// than `shotRange`. Without an enemy its unit stops and keeps its facing. The move directions are
// the unit's own axes at the time of the frame, not the direction to the enemy.
//
// Content: the Bot fields plus "battleDistanceMin": 8, "battleDistanceMax": 10.
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "Voltrik/Components/Bot.h"

namespace Voltrik::Components {

class BotEasy : public Bot {
public:
    static constexpr const char* ClassName = "Voltrik.Components.BotEasy";

    float battleDistanceMin = 8.0f;
    float battleDistanceMax = 10.0f;

    // This frame's enemy object, the horizontal direction to it and the 3D distance to it
    // (+infinity without one).
    engine::GameObject* Target() const { return target.Get(); }
    const glm::vec3& Direction() const { return direction; }
    double Distance() const { return distance; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> target;
    glm::vec3 direction{0.0f};
    double distance = std::numeric_limits<double>::infinity();
};

}  // namespace Voltrik::Components
