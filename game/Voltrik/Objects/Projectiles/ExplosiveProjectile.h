#pragma once
// ExplosiveProjectile: a projectile that explodes on any contact (the ground, a unit, a
// projectile of the same owner alike). It does no direct-hit damage: every collider found in a
// sphere of `explosionRadius` on `layerMask` (a buffer of `scanNumber`) whose ObjectLink names a
// unit of another fraction than the owner's takes `damage` from that unit, at any distance and
// once per linked collider, so a unit with two linked colliders in the sphere loses 2 x damage.
// The owner and the units of the owner's fraction are spared, also after the owner is gone.
#include "engine/physics/LayerMask.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"

namespace Voltrik {

class ExplosiveProjectile : public Projectile {
public:
    static constexpr const char* ClassName = "Voltrik.ExplosiveProjectile";

    float explosionRadius = 2.0f;
    engine::LayerMask layerMask;
    int scanNumber = 10;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Hit(const engine::Collision& collision) override;
};

}  // namespace Voltrik
