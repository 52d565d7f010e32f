/*
 * A single timer gates the shots: Use fires only when it has run out and then restarts it, while
 * the per-frame Reload runs it down.
 */
#include "Voltrik/Objects/Items/Guns/Gun.h"

#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Items/Guns/ShotEffects.h"

namespace Voltrik {

void Gun::Reload() { ShotEffects::CountDown(reloadTime_); }

void Gun::Use() {
    if (!projectilePrefab || reloadTime_ > 0.0f) return;
    // Without a socket the gun's own transform serves as the muzzle.
    const engine::Transform* muzzle = socket_ ? socket_.Get() : transform();
    ShotEffects::Fire(projectilePrefab, *muzzle, owner.Get(), shotImpulse);
    ShotEffects::Play(flame_.Get(), audioSource_.Get(), shotSound_.Get());
    // Assigned, not added, so time overshot below 0 is not credited to the next shot.
    reloadTime_ = reloadDuration_;
}

void Gun::Reflect(engine::FieldVisitor& v) {
    Item::Reflect(v);
    v.Field("owner", owner);
    v.Field("projectilePrefab", projectilePrefab);
    v.Field("flame", flame_);
    v.Field("reloadDuration", reloadDuration_, engine::FieldRule::NonNegative());
    // The impulse is the shot's speed to whoever leads with it (a medium bot divides by it).
    v.Field("shotImpulse", shotImpulse, engine::FieldRule::Positive());
    v.Field("shotSound", shotSound_);
    v.Field("audioSource", audioSource_);
    v.Field("socket", socket_);
}

}  // namespace Voltrik
