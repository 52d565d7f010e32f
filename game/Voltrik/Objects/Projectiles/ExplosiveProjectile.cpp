/*
 * Replaces the single-target contact reaction of Projectile with area damage around the point of
 * contact. The base class calls Hit only while the projectile is alive, and the closing Death call
 * sets the flag that keeps a second contact from exploding again.
 */
#include "Voltrik/Objects/Projectiles/ExplosiveProjectile.h"

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Units/EnemyScan.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

void ExplosiveProjectile::Hit(const engine::Collision&) {
    // The kept fraction, not the owner's current one: a destroyed owner still has a side.
    for (Unit* unit : EnemyScan::LinkedUnits(transform()->Position(), explosionRadius, scanNumber, layerMask,
                                             owner_.Get()))
        if (unit->fraction != ownerFraction_) unit->hp -= damage;
    // Runs whatever the scan found, so a blast that reaches no enemy still ends the projectile.
    Death();
}

void ExplosiveProjectile::Reflect(engine::FieldVisitor& v) {
    Projectile::Reflect(v);
    v.Field("explosionRadius", explosionRadius, engine::FieldRule::NonNegative());
    v.Field("layerMask", layerMask.value);
    v.Field("scanNumber", scanNumber, engine::FieldRule::Range(0, EnemyScan::MaxScanNumber));
}

}  // namespace Voltrik
