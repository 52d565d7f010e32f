/*
 * Carries a shot from launch to removal. Init stores the owner and impulse, Start applies that
 * impulse, Update ages the shot, and OnCollisionEnter hands contacts to the overridable Hit. Old
 * age and contacts both end in Death, whose dead_ flag stops the other paths.
 */
#include "Voltrik/Objects/Projectiles/Projectile.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

void Projectile::Init(Unit* owner, float launchImpulse) {
    owner_ = owner;
    ownerFraction_ = owner ? owner->fraction : std::string();
    // Replaces the impulse loaded with the template, so the weapon's value decides the launch.
    impulse = launchImpulse;
    // Before the start step: the body is already in the world for the steps in between, and a
    // muzzle inside the owner's collider must not touch it.
    IgnoreOwner();
}

Unit* Projectile::Owner() const { return owner_.Get(); }

void Projectile::IgnoreOwner() {
    const Unit* owner = owner_.Get();
    if (!owner) return;
    for (const auto& own : colliders) {
        engine::Collider* a = own.Get();
        if (!a) continue;
        // Collisions are switched off pair by pair: two projectile colliders and three owner
        // colliders make six pairs.
        for (const auto& theirs : owner->colliders)
            if (engine::Collider* b = theirs.Get()) engine::Physics::IgnoreCollision(a, b);
    }
}

void Projectile::Start() {
    if (engine::Rigidbody* body = rigidBody.Get())
        body->AddForce(transform()->Forward() * impulse, engine::ForceMode::Impulse);
    // Walks the pairs again, which also covers colliders added to either list since Init.
    IgnoreOwner();
}

void Projectile::Update() {
    if (dead_) return;
    time_ += engine::Time::deltaTime;
    if (time_ > lifeTime) Death();
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (dead_) return;
    Hit(collision);
}

void Projectile::Hit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (Unit* unit = other->GetComponent<Unit>()) unit->hp -= damage;
    const Projectile* fellow = other->GetComponent<Projectile>();
    // Two plain shots of one owner survive touching each other, while a contact with anything else
    // ends this one.
    if (!fellow || fellow->owner_ != owner_) Death();
}

void Projectile::Death() {
    if (dead_) return;
    dead_ = true;
    engine::Object::Destroy(gameObject());
    // The transform can still be read here because Destroy removes the object only at the end of
    // the frame.
    if (explosionPrefab_) engine::Instantiate(explosionPrefab_, transform()->Position(), transform()->Rotation());
}

void Projectile::Reflect(engine::FieldVisitor& v) {
    Obj::Reflect(v);
    v.Field("impulse", impulse);
    v.Field("lifeTime", lifeTime);
    v.Field("damage", damage);
    v.Field("explosionPrefab", explosionPrefab_);
}

}  // namespace Voltrik
