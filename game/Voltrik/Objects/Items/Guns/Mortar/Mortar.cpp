/*
 * Each frame runs in a fixed order: count down, pick a target, solve the lob, turn, then fire.
 * Calculate leaves its aim and launch speed in members that the turn and Attack read, so it has to
 * run after the scan and before both. The target is chosen afresh every frame, with no memory of
 * the previous one.
 */
#include "Voltrik/Objects/Items/Guns/Mortar/Mortar.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Items/Guns/ShotEffects.h"
#include "Voltrik/Objects/Units/EnemyScan.h"

namespace Voltrik {

namespace {
const glm::vec3 Up{0.0f, 1.0f, 0.0f};
}

float Mortar::BallisticVel(const glm::vec3& from, const glm::vec3& target, float angle) {
    const float d = glm::length(glm::vec2(target.x - from.x, target.z - from.z));
    const float h = target.y - from.y;
    const float theta = glm::radians(angle);
    // With d 20, h -5 and 45 degrees the reach is 15, and under gravity 10 the speed is sqrt(150),
    // about 12.2.
    const float reach = d + h / std::tan(theta);
    if (reach < 0.0f) return std::nanf("");
    return std::sqrt(glm::length(engine::Physics::gravity) * reach / std::sin(2.0f * theta));
}

float Mortar::BallisticVel(const glm::vec3& target, float angle) const {
    return BallisticVel(transform()->Position(), target, angle);
}

void Mortar::Update() {
    // Runs with or without a target, so a mortar that has been idle can fire as soon as an enemy
    // appears.
    ShotEffects::CountDown(reloadTime_);
    const Unit* carrier = owner.Get();
    target_ = EnemyScan::FirstEnemy(transform()->Position(), scanRange, scanNumber, layerMask, carrier,
                                    carrier ? carrier->fraction : std::string());
    const bool solved = Calculate();
    if (target_) {
        // The direction has no height, so this only turns the mortar about the vertical; the lob's
        // elevation has to come from the muzzle.
        transform()->SetRotation(engine::Quaternion::LookRotation(direction_, Up));
    } else {
        transform()->SetLocalRotation(engine::Quaternion::Identity());
    }
    if (target_ && solved) Attack();
}

bool Mortar::Calculate() {
    const Unit* target = target_.Get();
    if (!target) {
        direction_ = glm::vec3(0.0f);
        shotImpulse_ = IdleShotImpulse;
        return false;
    }
    const glm::vec3 own = transform()->Position();
    const glm::vec3 p = target->transform()->Position();
    const engine::Rigidbody* body = target->rigidBody.Get();
    const glm::vec3 v = body ? body->velocity() : glm::vec3(0.0f);
    const float s1 = BallisticVel(p + v, LobAngle);
    // Example with gravity 10: a target 18 away on level ground, receding at 2 per second, is
    // taken at 20, so s1 is about 14.14 and t is 2 s. The aim point is then 22 away and the launch
    // speed sqrt(220), about 14.83.
    const float t = 2.0f * s1 * std::sin(glm::radians(LobAngle)) / glm::length(engine::Physics::gravity);
    const glm::vec3 p2 = p + v * t;
    shotImpulse_ = BallisticVel(p2, LobAngle);
    // A NaN from the first estimate passes through t into p2, so this one check covers both
    // solutions. The launch speed may stay non-finite afterwards, which is why the false result
    // must keep Attack from running.
    if (!std::isfinite(shotImpulse_) || !std::isfinite(p2.x) || !std::isfinite(p2.z)) {
        // No lob reaches it: face the target where it stands.
        direction_ = glm::vec3(p.x - own.x, 0.0f, p.z - own.z);
        return false;
    }
    direction_ = glm::vec3(p2.x - own.x, 0.0f, p2.z - own.z);
    return true;
}

void Mortar::Attack() {
    if (!projectilePrefab || reloadTime_ > 0.0f) return;
    const engine::Transform* muzzle = socket_ ? socket_.Get() : transform();
    ShotEffects::Fire(projectilePrefab, *muzzle, owner.Get(), shotImpulse_);
    ShotEffects::Play(flame_.Get(), audioSource_.Get(), shotSound_.Get());
    // With a duration of 0.5 the wait is between 0.5 and 0.625 s, so mortars that fired together
    // drift apart.
    reloadTime_ = reloadDuration + engine::Random::Range(0.0f, 0.25f * reloadDuration);
}

void Mortar::Reflect(engine::FieldVisitor& v) {
    Item::Reflect(v);
    v.Field("owner", owner);
    v.Field("projectilePrefab", projectilePrefab);
    v.Field("flame", flame_);
    v.Field("shotSound", shotSound_);
    v.Field("audioSource", audioSource_);
    v.Field("socket", socket_);
    v.Field("reloadDuration", reloadDuration, engine::FieldRule::NonNegative());
    v.Field("scanRange", scanRange, engine::FieldRule::NonNegative());
    v.Field("scanNumber", scanNumber, engine::FieldRule::Range(0, EnemyScan::MaxScanNumber));
    v.Field("layerMask", layerMask.value);
}

}  // namespace Voltrik
