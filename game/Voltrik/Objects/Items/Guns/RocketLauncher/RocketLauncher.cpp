/*
 * Aims and fires a turret with no input from a player. Each Update ticks the reload, looks for a
 * target afresh, poses the launcher and its hinge, and calls Attack only while a target exists.
 * Two timers gate a launch: the launcher's own spaces the shots, and each socket's isReady limits
 * its tube.
 */
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketLauncher.h"

#include "engine/core/Quaternion.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Items/Guns/ShotEffects.h"
#include "Voltrik/Objects/Units/EnemyScan.h"

namespace Voltrik {

namespace {
const glm::vec3 Up{0.0f, 1.0f, 0.0f};
}

void RocketLauncher::Update() {
    ShotEffects::CountDown(reloadTime_);
    const Unit* carrier = owner.Get();
    target_ = EnemyScan::FirstEnemy(transform()->Position(), scanRange, scanNumber, layerMask, carrier,
                                    carrier ? carrier->fraction : std::string());
    engine::Transform* hinge = socketsHinge.Get();
    if (const Unit* target = target_.Get()) {
        direction_ = target->transform()->Position() - transform()->Position();
        // Dropping y keeps the launcher level: a direction of (3, 4, 0) turns it along (3, 0, 0).
        // The hinge pitch is fixed, so the target's height does not change the aim.
        transform()->SetRotation(engine::Quaternion::LookRotation(glm::vec3(direction_.x, 0.0f, direction_.z), Up));
        if (hinge) hinge->SetLocalRotation(engine::Quaternion::Euler(-TubeElevation, 0.0f, 0.0f));
        Attack();
    } else {
        direction_ = glm::vec3(0.0f);
        transform()->SetLocalRotation(engine::Quaternion::Identity());
        if (hinge) hinge->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void RocketLauncher::Attack() {
    if (!projectilePrefab || reloadTime_ > 0.0f) return;
    // Tubes are tried in list order and the first launch ends the loop. With the default times and
    // three tubes, shots come at about 0, 0.2 and 0.4 s, then wait for the first tube at about 3
    // s.
    for (const auto& ref : sockets) {
        RocketSocket* tube = ref.Get();
        if (!tube || !tube->isReady) continue;
        tube->Fire(owner.Get(), target_.Get(), projectilePrefab, shotImpulse);
        reloadTime_ = reloadDuration;
        return;
    }
}

void RocketLauncher::Reflect(engine::FieldVisitor& v) {
    Item::Reflect(v);
    v.Field("owner", owner);
    v.Field("projectilePrefab", projectilePrefab);
    v.Field("reloadDuration", reloadDuration, engine::FieldRule::NonNegative());
    v.Field("shotImpulse", shotImpulse);
    v.Field("socketsHinge", socketsHinge);
    v.Field("sockets", sockets);
    v.Field("scanRange", scanRange, engine::FieldRule::NonNegative());
    v.Field("scanNumber", scanNumber, engine::FieldRule::Range(0, EnemyScan::MaxScanNumber));
    v.Field("layerMask", layerMask.value);
}

}  // namespace Voltrik
