#pragma once
// ShotEffects: the steps every gun, turret and launch tube shares: the per-frame reload
// countdown, creating a projectile at a muzzle, and the muzzle effect with its one-shot sound.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"

namespace Voltrik {

class Unit;

class ShotEffects {
public:
    // Volume scale of every shot and launch sound.
    static constexpr float ShotVolume = 0.05f;

    // One frame of a reload: above 0 the time decreases by the frame time (it may go below 0);
    // otherwise a time below 0 becomes 0. An item may fire when the time is at or below 0.
    static void CountDown(float& reloadTime);
    // Instantiates `prefab` at the muzzle's position and rotation with `owner` and `impulse`
    // set before its start step. The template must be set.
    static Projectile* Fire(const engine::Prefab<Projectile>& prefab, const engine::Transform& muzzle, Unit* owner,
                            float impulse);
    // Plays `effect` when present, and `sound` once at ShotVolume when both it and `source` are.
    static void Play(engine::ParticleSystem* effect, engine::AudioSource* source, engine::AudioClip* sound);
};

}  // namespace Voltrik
