/*
 * Supplies the steps that concrete bots share: finding the unit at start, scanning for an enemy
 * and aiming sockets. The scan and the aiming both go through the unit reference that Start fills,
 * so without a unit they find nothing and turn nothing. A derived class with its own Start has to
 * call this one first.
 */
#include "Voltrik/Components/Bot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Units/EnemyScan.h"

namespace Voltrik::Components {

namespace {
void TurnRotatable(const std::vector<engine::Ref<ItemSocket>>& sockets, const glm::vec3& point) {
    for (const auto& ref : sockets) {
        ItemSocket* socket = ref.Get();
        // Fixed sockets are skipped and keep their orientation, so their items point wherever the
        // unit faces.
        if (socket && socket->rotatable) socket->transform()->LookAt(point);
    }
}
}  // namespace

void Bot::Start() { unit = gameObject()->GetComponent<Unit>(); }

Unit* Bot::ScanForEnemy() const {
    const Unit* own = unit.Get();
    if (!own) return nullptr;
    return EnemyScan::FirstEnemy(transform()->Position(), scanRange, scanNumber, layerMask, own, own->fraction);
}

void Bot::TurnSockets(const glm::vec3& point) const {
    const Unit* own = unit.Get();
    if (!own) return;
    TurnRotatable(own->primarySockets, point);
    TurnRotatable(own->secondarySockets, point);
}

void Bot::Reflect(engine::FieldVisitor& v) {
    Controller::Reflect(v);
    v.Field("scanRange", scanRange, engine::FieldRule::NonNegative());
    v.Field("scanNumber", scanNumber, engine::FieldRule::Range(0, MaxScanNumber));
    v.Field("shotRange", shotRange, engine::FieldRule::NonNegative());
    v.Field("layerMask", layerMask.value);
}

}  // namespace Voltrik::Components
