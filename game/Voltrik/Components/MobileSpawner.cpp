/*
 * Turns a use of the item into a new unit and enforces a pause between uses. Use() sets the
 * countdown to the full duration, and Update() runs Reload() to bring it down again.
 */
#include "Voltrik/Components/MobileSpawner.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void MobileSpawner::Use() {
    const Unit* carrier = owner.Get();
    if (!unitPrefab || !carrier || reloadTime > 0.0f) return;
    const engine::Transform* muzzle = socket ? socket.Get() : transform();
    // Reloading first: a unit that fails to modify costs a reload like any other.
    reloadTime = reloadDuration;
    Unit* created = engine::Instantiate(unitPrefab, muzzle->Position(), muzzle->Rotation());
    if (created) Spawner::Modify(*created, carrier->fraction, carrier->color, mods);
}

void MobileSpawner::Reload() {
    if (reloadTime > 0.0f) {
        // With 0.01 left, a frame of 0.016 gives -0.006, which already lets Use() through; the
        // next Reload() sets it to 0.
        reloadTime -= engine::Time::deltaTime;
    } else if (reloadTime < 0.0f) {
        reloadTime = 0.0f;
    }
}

void MobileSpawner::Reflect(engine::FieldVisitor& v) {
    Item::Reflect(v);
    v.Field("owner", owner);
    v.Field("unitPrefab", unitPrefab);
    v.Field("reloadDuration", reloadDuration, engine::FieldRule::NonNegative());
    v.Field("socket", socket);
    v.Field("mods", mods);
}

}  // namespace Voltrik::Components
