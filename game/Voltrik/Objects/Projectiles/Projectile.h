#pragma once
// Projectile: an Obj with a rigid body, created by an item at a muzzle and given an owner and an
// impulse. Its start step launches it with one instant, mass-dependent impulse of
// forward * `impulse` (launch speed impulse / mass). It never collides with the colliders its
// owner had when it was given the owner. It dies in the first frame its age is strictly greater
// than `lifeTime`, or on a qualifying contact, and leaves its explosion where it dies.
//
// A plain projectile takes `damage` from the unit it hits, whatever its side, and dies unless it
// touched a projectile of the same owner. Once dead it acts on nothing more: further contacts of
// the same step, and later frames until the object is removed, are ignored.
//
// The owner is held by reference and reads as null once destroyed; its fraction is kept, so the
// side the projectile fights for outlives the owner.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "Voltrik/Objects/Obj.h"

namespace Voltrik {

class Unit;

class Projectile : public Obj {
public:
    static constexpr const char* ClassName = "Voltrik.Projectile";

    float impulse = 25.0f;
    float lifeTime = 1.0f;
    float damage = 1.0f;

    // Sets the owner and the launch impulse; call right after instantiating, before the start
    // step. The owner's colliders stop colliding with the projectile's at once.
    void Init(Unit* owner, float impulse);

    // The owner, or null when there is none or it is gone.
    Unit* Owner() const;
    // The owner's fraction as it was when the owner was set.
    const std::string& OwnerFraction() const { return ownerFraction_; }
    // Age in seconds.
    float Age() const { return time_; }
    // True from the Death call on.
    bool IsDead() const { return dead_; }
    void SetExplosionPrefab(engine::Prefab<engine::GameObject> prefab) { explosionPrefab_ = std::move(prefab); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) final;
    // The reaction to a contact of a live projectile.
    virtual void Hit(const engine::Collision& collision);
    // Destroys the projectile's object (removed at the end of the frame) and leaves the explosion
    // at its position and rotation; a second call does nothing.
    void Death();

    engine::Ref<Unit> owner_;
    std::string ownerFraction_;
    float time_ = 0.0f;

private:
    void IgnoreOwner();

    engine::Prefab<engine::GameObject> explosionPrefab_;
    bool dead_ = false;
};

}  // namespace Voltrik
