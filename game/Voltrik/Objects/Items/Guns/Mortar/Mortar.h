#pragma once
// Mortar: a turret item that acts on its own every frame; Use does nothing. Each frame it counts
// its reload down, takes the first enemy of its owner in a sphere of `scanRange` (EnemyScan),
// computes a 45-degree lob that leads the target's motion, turns toward it (or back to its
// authored pose without a target) and fires whenever reloaded. The next shot comes between 1.0
// and 1.25 x `reloadDuration` later (the shared random generator).
//
// The lob: s1 = BallisticVel(p + v, 45) for where the target at p with body velocity v will be
// one second later; t = 2 s1 sin 45 / |g| its flight time on level ground; p2 = p + v t; the
// launch speed is BallisticVel(p2, 45) and the aim (p2 - own position) without its height. The
// speed reaches the shell as its impulse, so shells are expected to weigh 1.
//
// A target with no ballistic solution (one so far below that d + h / tan 45 is negative, or no
// finite result) is not fired at; the mortar still turns toward it.
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Objects/Items/Item.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

class Mortar : public Item {
public:
    static constexpr const char* ClassName = "Voltrik.Mortar";
    // The elevation of every lob, in degrees; the muzzle is authored at it.
    static constexpr float LobAngle = 45.0f;
    // The launch speed computed while there is no target.
    static constexpr float IdleShotImpulse = 15.0f;

    engine::Ref<Unit> owner;
    engine::Prefab<Projectile> projectilePrefab;
    float reloadDuration = 0.5f;
    float scanRange = 30.0f;
    int scanNumber = 20;
    engine::LayerMask layerMask;

    // A turret acts on its own.
    void Use() override {}

    // The launch speed sqrt(|g| (d + h / tan angle) / sin 2 angle) from `from` to `target`, d the
    // horizontal distance and h the height of `target` over `from`, g the physics gravity; NaN
    // when d + h / tan angle is negative. Angle in degrees.
    static float BallisticVel(const glm::vec3& from, const glm::vec3& target, float angle);
    // The same from the mortar's own position.
    float BallisticVel(const glm::vec3& target, float angle) const;

    Unit* Target() const { return target_.Get(); }
    const glm::vec3& Direction() const { return direction_; }
    float ShotImpulse() const { return shotImpulse_; }
    float ReloadTime() const { return reloadTime_; }
    void SetSocket(engine::Transform* muzzle) { socket_ = muzzle; }
    void SetFlame(engine::ParticleSystem* flame) { flame_ = flame; }
    void SetShotSound(engine::AssetRef<engine::AudioClip> sound, engine::AudioSource* source) {
        shotSound_ = std::move(sound);
        audioSource_ = source;
    }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    // Sets the direction and launch speed for the current target; false when there is no
    // ballistic solution.
    bool Calculate();
    void Attack();

    engine::Ref<engine::ParticleSystem> flame_;
    engine::AssetRef<engine::AudioClip> shotSound_;
    engine::Ref<engine::AudioSource> audioSource_;
    engine::Ref<engine::Transform> socket_;
    engine::Ref<Unit> target_;
    glm::vec3 direction_{0.0f};
    float shotImpulse_ = 10.0f;
    float reloadTime_ = 0.0f;
};

}  // namespace Voltrik
