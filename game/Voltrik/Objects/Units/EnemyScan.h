#pragma once
// EnemyScan: the one rule turrets, bots and explosions use to find enemies. Colliders overlapping
// a sphere are collected into a buffer of fixed size (further colliders are dropped) and walked
// in the order the physics engine returned them; only colliders whose object carries an
// ObjectLink to a Unit count, the owner itself never does, and a unit is an enemy when its
// fraction differs from the owner's. The first match wins, not the nearest.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace Voltrik {

class Unit;

class EnemyScan {
public:
    // The largest buffer content may ask for; far above any scene's colliders in range.
    static constexpr int MaxScanNumber = 1024;

    // The linked units of the colliders overlapping the sphere, one entry per linked collider, in
    // physics order, the owner skipped. Links to anything but a unit are skipped. `scanNumber` of
    // 0 or less finds nothing.
    static std::vector<Unit*> LinkedUnits(glm::vec3 center, float radius, int scanNumber, engine::LayerMask layerMask,
                                          const engine::Object* owner);
    // The first linked unit whose fraction differs from `ownerFraction`; null when none.
    static Unit* FirstEnemy(glm::vec3 center, float radius, int scanNumber, engine::LayerMask layerMask,
                            const engine::Object* owner, const std::string& ownerFraction);
};

}  // namespace Voltrik
