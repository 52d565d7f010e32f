#pragma once
// RocketSocket: one launch tube of a RocketLauncher, with a reload of its own. Each frame it
// counts its reload down and is ready while the time is at or below 0. Fire launches one rocket
// from the tube's position and rotation when the tube is ready and a template is given, plays the
// exhaust and the launch sound (once, at volume 0.05) and reloads for `reloadDuration`.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"

namespace Voltrik {

class Unit;

class RocketSocket : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.RocketSocket";

    float reloadDuration = 3.0f;
    bool isReady = false;

    // The launched rocket, or null when the tube was not ready or there is no template.
    Rocket* Fire(Unit* owner, Unit* target, const engine::Prefab<Rocket>& projectilePrefab, float shotImpulse);

    float ReloadTime() const { return reloadTime_; }
    void SetExhaust(engine::ParticleSystem* exhaust) { exhaust_ = exhaust; }
    void SetShotSound(engine::AssetRef<engine::AudioClip> sound, engine::AudioSource* source) {
        shotSound_ = std::move(sound);
        audioSource_ = source;
    }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> exhaust_;
    engine::AssetRef<engine::AudioClip> shotSound_;
    engine::Ref<engine::AudioSource> audioSource_;
    float reloadTime_ = 0.0f;
};

}  // namespace Voltrik
