/*
 * Provides stateless helpers for weapons; the caller owns the reload timer, which CountDown
 * changes through the reference.
 */
#include "Voltrik/Objects/Items/Guns/ShotEffects.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

void ShotEffects::CountDown(float& reloadTime) {
    // With 0.05 s left and frames of 0.02 s the time runs 0.03, 0.01, -0.01 and then 0. The
    // overshoot is dropped, not carried into the next reload.
    if (reloadTime > 0.0f) {
        reloadTime -= engine::Time::deltaTime;
    } else if (reloadTime < 0.0f) {
        reloadTime = 0.0f;
    }
}

Projectile* ShotEffects::Fire(const engine::Prefab<Projectile>& prefab, const engine::Transform& muzzle, Unit* owner,
                              float impulse) {
    Projectile* projectile = engine::Instantiate(prefab, muzzle.Position(), muzzle.Rotation());
    if (projectile) projectile->Init(owner, impulse);
    return projectile;
}

void ShotEffects::Play(engine::ParticleSystem* effect, engine::AudioSource* source, engine::AudioClip* sound) {
    if (effect) effect->Play();
    if (source && sound) source->PlayOneShot(sound, ShotVolume);
}

}  // namespace Voltrik
