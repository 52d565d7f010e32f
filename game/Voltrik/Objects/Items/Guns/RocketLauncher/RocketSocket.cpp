/*
 * Runs the cycle of one tube: Fire clears isReady and starts the reload, and Update sets the flag
 * again once the countdown has run out. With isReady false by default, a new tube refuses to fire
 * until its first Update.
 */
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketSocket.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Items/Guns/ShotEffects.h"

namespace Voltrik {

void RocketSocket::Update() {
    ShotEffects::CountDown(reloadTime_);
    // Derived from the timer each frame, so a value written to isReady from outside lasts only
    // until the next Update.
    isReady = reloadTime_ <= 0.0f;
}

Rocket* RocketSocket::Fire(Unit* owner, Unit* target, const engine::Prefab<Rocket>& projectilePrefab,
                           float shotImpulse) {
    if (!projectilePrefab || !isReady) return nullptr;
    Rocket* rocket = engine::Instantiate(projectilePrefab, transform()->Position(), transform()->Rotation());
    // Init must come before the rocket's start step, which turns the impulse set here into the
    // launch.
    if (rocket) rocket->Init(owner, target, shotImpulse);
    ShotEffects::Play(exhaust_.Get(), audioSource_.Get(), shotSound_.Get());
    isReady = false;
    reloadTime_ = reloadDuration;
    return rocket;
}

void RocketSocket::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("exhaust", exhaust_);
    v.Field("shotSound", shotSound_);
    v.Field("audioSource", audioSource_);
    v.Field("reloadDuration", reloadDuration, engine::FieldRule::NonNegative());
}

}  // namespace Voltrik
