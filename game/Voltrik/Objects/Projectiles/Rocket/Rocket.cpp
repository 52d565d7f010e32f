#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"

#include <glm/geometric.hpp>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

void Rocket::Init(Unit* owner, Unit* target, float launchImpulse) {
    Projectile::Init(owner, launchImpulse);
    target_ = target;
}

Unit* Rocket::Target() const { return target_.Get(); }

void Rocket::Update() {
    Projectile::Update();
    if (IsDead()) return;
    const Unit* target = target_.Get();
    if (!target || time_ < launchTime) return;
    const glm::vec3 toTarget = target->transform()->Position() - transform()->Position();
    // At the target itself there is no direction to look along.
    if (glm::dot(toTarget, toTarget) < 1e-10f) return;
    transform()->SetRotation(engine::Quaternion::LookRotation(toTarget));
}

void Rocket::FixedUpdate() {
    // A force added once per frame would act in one step only (the world clears forces after
    // every step) and its total would follow the frame rate; per step it is a true continuous
    // thrust.
    if (IsDead()) return;
    if (engine::Rigidbody* body = rigidBody.Get())
        body->AddForce(transform()->Forward() * flyForce, engine::ForceMode::Force);
}

void Rocket::Reflect(engine::FieldVisitor& v) {
    Projectile::Reflect(v);
    v.Field("launchTime", launchTime);
    v.Field("flyForce", flyForce);
}

}  // namespace Voltrik
