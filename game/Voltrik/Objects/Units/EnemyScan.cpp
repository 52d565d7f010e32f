/*
 * Turns a physics sphere query into units. LinkedUnits maps the colliders found to their units and
 * drops the owner; FirstEnemy walks that list and compares fractions.
 */
#include "Voltrik/Objects/Units/EnemyScan.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

std::vector<Unit*> EnemyScan::LinkedUnits(glm::vec3 center, float radius, int scanNumber,
                                          engine::LayerMask layerMask, const engine::Object* owner) {
    std::vector<Unit*> units;
    if (scanNumber <= 0) return units;
    // The buffer size caps the colliders examined, not the units returned. With a scanNumber of 20
    // and 25 colliders in range, five are never looked at, and colliders without a unit or of the
    // owner use up slots too.
    std::vector<engine::Collider*> buffer(static_cast<size_t>(scanNumber), nullptr);
    const int found = engine::Physics::OverlapSphereNonAlloc(center, radius, buffer, layerMask.value);
    for (int i = 0; i < found; ++i) {
        Unit* unit = Components::ObjectLink::Find<Unit>(buffer[static_cast<size_t>(i)]);
        if (!unit || unit == owner) continue;
        // Duplicates are kept on purpose of the per-collider contract; callers that need distinct
        // units must filter them.
        units.push_back(unit);
    }
    return units;
}

Unit* EnemyScan::FirstEnemy(glm::vec3 center, float radius, int scanNumber, engine::LayerMask layerMask,
                            const engine::Object* owner, const std::string& ownerFraction) {
    for (Unit* unit : LinkedUnits(center, radius, scanNumber, layerMask, owner)) {
        if (unit->fraction != ownerFraction) return unit;
    }
    return nullptr;
}

}  // namespace Voltrik
