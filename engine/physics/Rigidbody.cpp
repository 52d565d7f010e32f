/*
 * Exposes a Bullet body as a component whose settings live in fields and whose motion lives in
 * BodyState. While the Bullet body exists, setters push changes to the world and getters read from
 * Bullet. Without one, velocities are kept as pending values, poses go straight to the Transform,
 * and forces are dropped. Kinematic bodies ignore forces and direct velocity changes. Constraints
 * act through Bullet's linear and angular factors, which code that writes a velocity directly must
 * apply itself.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Null means there is no Bullet body to update; the setters below then change only their field.
PhysicsWorld* WorldOf(const physics_detail::BodyState& b) { return b.body ? PhysicsWorld::Instance() : nullptr; }

// Multiplies per axis, so a factor of (1, 0, 1) turns (3, 4, 5) into (3, 0, 5).
glm::vec3 Masked(const glm::vec3& v, const btVector3& factor) { return v * ToGlm(factor); }

// The world-space inertia tensor (frozen or infinite axes give zero).
btMatrix3x3 WorldInertia(const btRigidBody& body) {
    const btVector3& inv = body.getInvInertiaDiagLocal();
    // Bullet stores inverses, with zero for an axis that cannot turn. An inverse diagonal of (0.5,
    // 0.25, 0) becomes (2, 4, 0), avoiding a division by zero.
    const btVector3 diag(inv.x() != 0 ? 1 / inv.x() : 0, inv.y() != 0 ? 1 / inv.y() : 0, inv.z() != 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    // Rotates the local diagonal into world axes as R * D * transpose(R); scaled() multiplies the
    // columns of R by D.
    return r.scaled(diag) * r.transpose();
}

}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
    // The world must drop its reference before state_ is freed.
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveBody(*state_);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*state_); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->RemoveBody(*state_);
}

// ---- settings ----

void Rigidbody::SetMass(float mass) {
    // The comparison is false for NaN, so NaN also becomes the minimum mass. The floor keeps the
    // mass above zero.
    mass_ = mass >= 1e-7f ? mass : 1e-7f;
    if (PhysicsWorld* world = WorldOf(*state_)) world->ApplyBodySettings(*state_);
}

void Rigidbody::SetDrag(float drag) {
    // NaN and negative drag both end up as 0.
    drag_ = drag >= 0.0f ? drag : 0.0f;
    if (PhysicsWorld* world = WorldOf(*state_)) world->ApplyBodySettings(*state_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag >= 0.0f ? angularDrag : 0.0f;
    if (PhysicsWorld* world = WorldOf(*state_)) world->ApplyBodySettings(*state_);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (PhysicsWorld* world = WorldOf(*state_)) world->ApplyBodySettings(*state_);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (PhysicsWorld* world = WorldOf(*state_)) {
        // Which pairs may collide depends on it: the body re-enters the world.
        world->ApplyBodySettings(*state_);
        world->RebuildLater(*state_);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (PhysicsWorld* world = WorldOf(*state_)) world->ApplyBodySettings(*state_);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& localCenter) {
    centerOfMass_ = localCenter;
    // A Bullet body's origin is its centre of mass, so moving it shifts the shape relative to the
    // body and calls for a rebuild, not just new settings.
    if (PhysicsWorld* world = WorldOf(*state_)) world->RebuildLater(*state_);
}

// ---- state ----

glm::vec3 Rigidbody::velocity() const {
    return state_->body ? ToGlm(state_->body->getLinearVelocity()) : state_->pendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    btRigidBody* body = state_->body.get();
    if (!body) {
        // Kept until a body exists; velocity() returns this value meanwhile.
        state_->pendingVelocity = v;
        return;
    }
    if (isKinematic_) return;
    // Wakes the body first, because a sleeping one would not move with its new velocity.
    body->activate(true);
    // Bullet's factors do not filter a velocity that is set directly.
    body->setLinearVelocity(ToBt(Masked(v, body->getLinearFactor())));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_->body ? ToGlm(state_->body->getAngularVelocity()) : state_->pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    btRigidBody* body = state_->body.get();
    if (!body) {
        state_->pendingAngularVelocity = w;
        return;
    }
    if (isKinematic_) return;
    body->activate(true);
    body->setAngularVelocity(ToBt(Masked(w, body->getAngularFactor())));
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    const btRigidBody* body = state_->body.get();
    if (!body) return state_->pendingVelocity;
    // Adds spin to the linear velocity as w x r, where r is the offset from the centre of mass in
    // world axes. With w = (0, 0, 2) and r = (1, 0, 0), spin adds (0, 2, 0).
    return ToGlm(body->getVelocityInLocalPoint(ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::position() const {
    PhysicsWorld* world = WorldOf(*state_);
    // While in the world, the pose comes from the physics side, so it can differ from the
    // Transform.
    return world ? world->ObjectPose(*state_).position : transform()->Position();
}

glm::quat Rigidbody::rotation() const {
    PhysicsWorld* world = WorldOf(*state_);
    return world ? world->ObjectPose(*state_).rotation : transform()->Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    transform()->SetPosition(p);
    if (PhysicsWorld* world = WorldOf(*state_)) {
        // The order matters: the chain is captured after the Transform was written, and the pose
        // is composed from that capture before Teleport uses the state.
        state_->chain.Capture(transform(), nullptr);
        state_->pose = state_->chain.Compose();
        world->Teleport(*state_);
    }
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform()->SetRotation(q);
    if (PhysicsWorld* world = WorldOf(*state_)) {
        state_->chain.Capture(transform(), nullptr);
        state_->pose = state_->chain.Compose();
        world->Teleport(*state_);
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!state_->body) {
        transform()->SetPosition(p);
        return;
    }
    // Only records a target, so a second call before it is consumed replaces the first. Without a
    // body the Transform moves at once.
    state_->hasMovePosition = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!state_->body) {
        transform()->SetRotation(q);
        return;
    }
    state_->hasMoveRotation = true;
    state_->moveRotation = q;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* body = state_->body.get()) return ToGlm(body->getCenterOfMassPosition());
    return transform()->Position() + transform()->Rotation() * centerOfMass_;
}

// ---- forces ----

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = state_->body.get();
    // Unlike a velocity, a force given before the body exists is not kept for later.
    if (!body || isKinematic_) return;
    // A sleeping body has its velocity cleared every step: wake it, or the push is lost.
    body->activate(true);
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(f); break;
        // Bullet divides the force by the mass again: mass 2 and acceleration 3 apply a force of
        // 6, which yields 3.
        case ForceMode::Acceleration: body->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body->applyCentralImpulse(f); break;
        // Sets the velocity directly, so the linear factor is applied here to keep frozen axes
        // still.
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
    }
}

// Turns the vector from the object's axes into world axes; scale plays no part.
void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    btRigidBody* body = state_->body.get();
    if (!body || isKinematic_) return;
    body->activate(true);
    const btVector3 f = ToBt(force);
    // Bullet expects the lever arm from the centre of mass, not a world position. A force through
    // that centre gives a zero arm and no spin.
    const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body->applyForce(f, arm); break;
        case ForceMode::Acceleration: body->applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: body->applyImpulse(f, arm); break;
        // Multiplying by the mass makes the linear change equal to force, while the spin still
        // depends on the arm and the inertia.
        case ForceMode::VelocityChange: body->applyImpulse(f * mass_, arm); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = state_->body.get();
    if (!body || isKinematic_) return;
    body->activate(true);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body->applyTorque(t); break;
        // The solver multiplies torque by the inverse inertia, so multiplying by the inertia first
        // leaves the requested angular acceleration. Axes with zero inverse inertia get no torque.
        case ForceMode::Acceleration: body->applyTorque(WorldInertia(*body) * t); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            // Bypasses the inertia altogether, so only the angular factor has to be applied.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// ---- sleeping ----

bool Rigidbody::IsSleeping() const {
    // A kinematic body or one without a Bullet body is reported as awake.
    return state_->body && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_->body && !isKinematic_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = state_->body.get();
    if (!body || isKinematic_) return;
    // Both velocities are cleared first, so a later WakeUp does not resume the old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Reflect(FieldVisitor& v) {
    // The base fields are visited first. The centre of mass and the velocities are not visited, so
    // they have to be set from code.
    Behaviour::Reflect(v);
    v.Field("mass", mass_, FieldRule::Positive());
    v.Field("drag", drag_, FieldRule::NonNegative());
    v.Field("angularDrag", angularDrag_, FieldRule::NonNegative());
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("constraints", constraints_);
    v.Field("ccdMotionThreshold", ccdMotionThreshold_, FieldRule::NonNegative());
    v.Field("ccdSweptSphereRadius", ccdSweptSphereRadius_, FieldRule::NonNegative());
}

}  // namespace engine
