/*
 * Runs a bot that holds no target between frames: Update clears the last result, scans, then aims,
 * turns, moves and fires in that order. The early returns leave the cleared values behind, so the
 * getters never show an enemy from an earlier frame.
 */
#include "Voltrik/Components/BotEasy.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void BotEasy::Update() {
    target = nullptr;
    distance = std::numeric_limits<double>::infinity();
    direction = glm::vec3(0.0f);
    Unit* own = unit.Get();
    if (!own) return;
    if (Unit* enemy = ScanForEnemy()) target = enemy->gameObject();

    engine::GameObject* enemyObject = target.Get();
    if (!enemyObject) {
        own->moveDirection = glm::vec3(0.0f);
        return;
    }

    const glm::vec3 own3 = transform()->Position();
    const glm::vec3 enemy3 = enemyObject->transform()->Position();
    // The height difference is dropped so the unit turns only in the horizontal plane, while the
    // distance keeps it: an enemy 6 units off and 8 higher is at distance 10, which with the
    // default limits still means circling.
    direction = glm::vec3(enemy3.x - own3.x, 0.0f, enemy3.z - own3.z);
    distance = glm::distance(own3, enemy3);

    TurnSockets(enemy3);
    own->Rotate(direction);
    const engine::Transform* body = own->transform();
    if (distance > battleDistanceMax) {
        own->moveDirection = body->Forward();
    } else if (distance < battleDistanceMin) {
        own->moveDirection = -body->Forward();
    } else {
        own->moveDirection = -body->Right();
    }

    if (distance < shotRange) own->UsePrimary();
}

void BotEasy::Reflect(engine::FieldVisitor& v) {
    Bot::Reflect(v);
    v.Field("battleDistanceMin", battleDistanceMin, engine::FieldRule::NonNegative());
    v.Field("battleDistanceMax", battleDistanceMax, engine::FieldRule::NonNegative());
}

}  // namespace Voltrik::Components
