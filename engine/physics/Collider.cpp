/*
 * Connects a collider component to the physics world through its ColliderState. Enabling adds that
 * state to the world, and disabling or destroying removes it. Shape edits only set a dirty flag
 * and notify the world. Paths that leave or read the world accept a null Instance().
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

using physics_detail::PhysicsWorld;

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>(*this)) {}

Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) {
        // Both calls are needed here: OnDisable makes only the first, because the collider may be
        // enabled again.
        world->RemoveCollider(*state_);
        world->ForgetCollider(*state_);
    }
}

void Collider::LeaveWorld() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveCollider(*state_);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    state_->shapeDirty = true;
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->ColliderChanged(*state_);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The world's record answers only once the assignment is settled. Otherwise the parents are
    // searched, starting at this object and passing over disabled bodies.
    if (state_->registered && !state_->assignPending) return state_->body ? state_->body->owner : nullptr;
    for (const GameObject* go = gameObject(); go; go = go->parent())
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world || !state_->registered) return {};
    // Without this, the box could lag behind a Transform moved since the last sync.
    if (Physics::autoSyncTransforms) world->Sync(false);
    btVector3 min, max;
    if (!world->ShapeBounds(*state_, min, max)) return {};
    return {physics_detail::ToGlm(min), physics_detail::ToGlm(max)};
}

void Collider::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*state_); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveCollider(*state_);
}

}  // namespace engine
