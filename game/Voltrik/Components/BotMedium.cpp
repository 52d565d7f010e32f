/*
 * Runs a bot that remembers its target from frame to frame. Start picks the gun whose shot speed
 * drives the lead, and Think then scans only when no target is held, computes the aim point,
 * moves, fires and finally decides whether to keep the target. Distance, direction and aim point
 * are fields, so derived classes and callers can read them through the getters after the frame.
 */
#include "Voltrik/Components/BotMedium.h"

#include <typeinfo>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Voltrik::Components {

void BotMedium::Start() {
    Bot::Start();
    primaryGun = nullptr;
    const Unit* own = unit.Get();
    if (!own) return;
    for (const engine::Ref<ItemSocket>& ref : own->primarySockets) {
        const ItemSocket* socket = ref.Get();
        Item* item = socket ? socket->item.Get() : nullptr;
        if (item && typeid(*item) == typeid(Gun)) {
            // The exact type check above is what makes this static cast valid.
            primaryGun = static_cast<Gun*>(item);
            return;
        }
    }
}

void BotMedium::Think() {
    Unit* controlled = unit.Get();
    if (!controlled) return;
    Unit& own = *controlled;

    // Scan
    if (!target) target = ScanForEnemy();
    Unit* enemy = target.Get();

    // Calculate
    distance = std::numeric_limits<double>::infinity();
    const glm::vec3 position = transform()->Position();
    if (enemy) {
        const glm::vec3 enemyPosition = enemy->transform()->Position();
        distance = glm::distance(position, enemyPosition);
        if (const Gun* gun = primaryGun.Get()) {
            const engine::Rigidbody* body = enemy->rigidBody.Get();
            const glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
            // The flight time is taken to where the enemy is now, not to the aim point, so it is
            // an estimate. At distance 20 with an impulse of 40 it is 0.5 s, and an enemy moving
            // at 6 units per second is led by 3 units.
            const float flightTime = static_cast<float>(distance / gun->shotImpulse);
            aimPoint = enemyPosition + velocity * flightTime;
            direction = aimPoint - position;
        }
    }

    // Move
    own.moveDirection = glm::vec3(0.0f);
    // The move direction is already zeroed here, so a unit that has lost its target stops instead
    // of driving on.
    if (!enemy) return;
    TurnSockets(aimPoint);
    own.Rotate(glm::vec3(direction.x, 0.0f, direction.z));
    const engine::Transform* body = own.transform();
    // With a shot range of 30 the unit advances beyond 27, backs off below 24 and stands still
    // between them.
    if (distance > 0.9 * shotRange) {
        own.moveDirection = body->Forward();
    } else if (distance < 0.8 * shotRange) {
        own.moveDirection = -body->Forward();
    }

    // Attack
    if (distance < shotRange) own.UsePrimary();
    own.UseSecondary();

    // Track: a target at scan range is let go, and the next frame scans again.
    if (static_cast<float>(distance) >= scanRange) {
        target = nullptr;
        distance = std::numeric_limits<double>::infinity();
    }
}

}  // namespace Voltrik::Components
