#pragma once
// Gun: fires one projectile per Use when reloaded. The projectile is created at the muzzle
// (`socket`) with the gun's owner and `shotImpulse`; the muzzle flame plays and the shot sound
// plays once at volume 0.05; then the gun reloads for `reloadDuration` seconds. The reload counts
// down once per frame by the frame time, so a gun used every frame fires every `reloadDuration`
// plus at most one frame, and a gun used twice in one frame fires once.
//
// Content gives a `shotImpulse` above 0: projectiles weigh 1, so it is the shot's speed, which a
// medium bot's lead divides by.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Objects/Items/Item.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

class Gun : public Item {
public:
    static constexpr const char* ClassName = "Voltrik.Gun";

    engine::Ref<Unit> owner;
    engine::Prefab<Projectile> projectilePrefab;
    float shotImpulse = 25.0f;

    // Fires when a projectile template is set and the gun is reloaded (reload time at or below 0).
    void Use() override;
    // One frame of the countdown: above 0 the time decreases by the frame time (it may go below
    // 0); otherwise a time below 0 becomes 0.
    void Reload();

    float ReloadTime() const { return reloadTime_; }
    float ReloadDuration() const { return reloadDuration_; }
    void SetReloadDuration(float seconds) { reloadDuration_ = seconds; }
    void SetReloadTime(float seconds) { reloadTime_ = seconds; }
    void SetSocket(engine::Transform* muzzle) { socket_ = muzzle; }
    void SetFlame(engine::ParticleSystem* flame) { flame_ = flame; }
    void SetShotSound(engine::AssetRef<engine::AudioClip> sound, engine::AudioSource* source) {
        shotSound_ = std::move(sound);
        audioSource_ = source;
    }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override { Reload(); }

private:
    engine::Ref<engine::ParticleSystem> flame_;
    float reloadDuration_ = 0.5f;
    engine::AssetRef<engine::AudioClip> shotSound_;
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<engine::Transform> socket_;
    float reloadTime_ = 0.0f;
};

}  // namespace Voltrik
