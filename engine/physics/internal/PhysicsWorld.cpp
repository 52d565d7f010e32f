/*
 * Mirrors registered rigidbodies and colliders into a Bullet world, steps it and writes the motion
 * back to the transforms. Additions and changes only queue work; Flush places colliders first and
 * then rebuilds the bodies they touched. Sync compares saved pose chains with the transforms to
 * catch moves made by code, and runs before a step or a query. A step syncs, applies move targets,
 * simulates, writes poses back and then collects contacts. Solid colliders under a body become
 * parts of its shape, while triggers and meshes keep an object of their own that follows it.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Liveness.h"

namespace engine::physics_detail {

namespace {

std::unique_ptr<PhysicsWorld> instance;

constexpr float Friction = 0.6f;
// Bullet's own sleep thresholds (0.8 m/s) would put slowly sliding bodies to sleep.
constexpr float SleepLinear = 0.1f;
constexpr float SleepAngular = 0.1f;

// Keeps the order of the list, and an item that is not in it is no error.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Gives 0 on a frozen axis and 1 on a free one; multiplying a velocity by the result drops the
// frozen parts.
btVector3 LinearFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(HasAll(c, RC::FreezePositionX) ? 0.0f : 1.0f, HasAll(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                     HasAll(c, RC::FreezePositionZ) ? 0.0f : 1.0f);
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    using RC = RigidbodyConstraints;
    return btVector3(HasAll(c, RC::FreezeRotationX) ? 0.0f : 1.0f, HasAll(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                     HasAll(c, RC::FreezeRotationZ) ? 0.0f : 1.0f);
}

// Bullet damps by (1 - d)^dt per step; this picks d so that a step scales by max(0, 1 - drag * dt).
float DampingFor(float drag, float dt) {
    // With a drag of 1 and a step of 0.02, keep is 0.98 and the result is 1 - 0.98^50, about
    // 0.636; Bullet's (1 - 0.636)^0.02 then gives 0.98 again.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    // Drag times step has reached one, so the body stops completely within a single step.
    if (keep <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// The origin may be off by a millionth of a unit, but the rotation has to match exactly.
bool IsIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && t.getBasis() == btMatrix3x3::getIdentity();
}

}  // namespace

// ---- the Bullet world ------------------------------------------------------------------------

// Ignore lists and the layer matrix act per collider, but Bullet pairs whole bodies; contacts of
// suppressed collider pairs are removed right after the narrow phase, before the solver sees them.
class PhysicsWorld::Dynamics final : public btDiscreteDynamicsWorld {
public:
    Dynamics(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
             btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        owner_.FilterManifolds();
    }

    void integrateTransforms(btScalar timeStep) override {
        // The base call moves the bodies, so starts are recorded while they still stand at their
        // old places and the sweep follows once they have moved.
        owner_.RecordSweepStarts();
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        owner_.SweepFastBodies();
    }

private:
    PhysicsWorld& owner_;
};

// Keeps pairs that can never produce a contact or an event out of the pair cache: parts of one
// body, static against static, solids without a dynamic body, triggers without any body.
struct PhysicsWorld::BroadphaseFilter final : public btOverlapFilterCallback {
    struct Side {
        bool known = false;
        const BodyState* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
    };

    static Side SideOf(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Side side;
        if (!object) return side;
        if (object->getUserIndex() == KindBody) {
            const auto* b = static_cast<const BodyState*>(object->getUserPointer());
            // A body's entry is not marked as a trigger, since Place gives triggers an object of
            // their own even below a body.
            side = {true, b, false, !b->owner->isKinematic()};
        } else if (object->getUserIndex() == KindCollider) {
            const auto* c = static_cast<const ColliderState*>(object->getUserPointer());
            // A standalone object is static or kinematic, so it does not count as dynamic even
            // when the body it follows is.
            side = {true, c->body, c->owner->isTrigger(), false};
        }
        return side;
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Side a = SideOf(proxy0);
        const Side b = SideOf(proxy1);
        if (!a.known || !b.known) return false;
        // The null check matters: two static colliders both have no body, and comparing the
        // pointers alone would take them for parts of one.
        if (a.body && a.body == b.body) return false;
        if (a.trigger || b.trigger) return a.body || b.body;
        return a.dynamic || b.dynamic;
    }
};

PhysicsWorld* PhysicsWorld::Instance() { return instance.get(); }

// Creates the world on first use, while Instance returns null when there is none, for callers that
// must not bring one into being.
PhysicsWorld& PhysicsWorld::Get() {
    if (!instance) instance = std::make_unique<PhysicsWorld>();
    return *instance;
}

void PhysicsWorld::Destroy() { instance.reset(); }

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<BroadphaseFilter>()) {
    world_ = std::make_unique<Dynamics>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    // The pair cache keeps a plain pointer, so the filter has to live as long as the world does.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects never move by themselves; whoever moves one updates its box.
    world_->setForceUpdateAllAabbs(false);
    appliedGravity_ = Physics::gravity;
    world_->setGravity(ToBt(appliedGravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world when it is reset under them: take their Bullet objects away
    // and leave them unregistered, so a later OnDisable finds nothing to do.
    for (BodyState* b : bodies_) {
        // Bullet objects must leave the world before they are freed, as the world holds only raw
        // pointers to them.
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->registered = false;
        b->rebuildPending = false;
        b->children.clear();
        b->followers.clear();
        b->body.reset();
        b->compound.reset();
    }
    for (ColliderState* c : colliders_) {
        if (c->inWorld) world_->removeCollisionObject(c->object.get());
        c->inWorld = false;
        c->registered = false;
        c->assignPending = false;
        c->object.reset();
        c->body = nullptr;
        c->childIndex = -1;
        c->shape.reset();
        // If the component is added again later, to a new world, its shape is created afresh.
        c->shapeDirty = true;
        c->ignoredPartners.clear();
    }
    // The Bullet world uses the dispatcher, broadphase and solver up to its end, so it goes before
    // them.
    world_.reset();
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::MarkAssign(ColliderState& c) {
    // The flag keeps a collider from being queued twice, however many changes arrive before the
    // next Flush.
    if (c.assignPending) return;
    c.assignPending = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::RebuildLater(BodyState& b) {
    // Unregistered bodies are not queued; AddBody queues them itself once they are registered.
    if (b.rebuildPending || !b.registered) return;
    b.rebuildPending = true;
    pendingBodies_.push_back(&b);
}

// Only enters the collider in the lists and queues it. The Bullet object is made by Flush, so
// several changes right after adding cost one placement.
void PhysicsWorld::AddCollider(ColliderState& c) {
    if (c.registered) return;
    c.registered = true;
    c.id = c.owner->GetInstanceId();
    c.mesh = dynamic_cast<MeshCollider*>(c.owner);
    c.shapeDirty = true;
    c.listIndex = colliders_.size();
    colliders_.push_back(&c);
    byId_[c.id] = &c;
    MarkAssign(c);
}

void PhysicsWorld::RemoveCollider(ColliderState& c) {
    if (!c.registered) return;
    // Detach comes first because it still needs the shape, to take it out of the body's compound,
    // and the shape is freed only at the end.
    Detach(c);
    c.registered = false;
    if (c.assignPending) {
        // The queue holds plain pointers, so the entry has to go before the component may be
        // destroyed.
        EraseOne(pendingColliders_, &c);
        c.assignPending = false;
    }
    // The last entry takes the freed place, so removal needs no search: removing index 2 of 5
    // moves entry 4 to 2 and updates its listIndex. The order of the list is not kept.
    ColliderState* last = colliders_.back();
    colliders_[c.listIndex] = last;
    last->listIndex = c.listIndex;
    colliders_.pop_back();
    byId_.erase(c.id);
    tracker_.Forget(c.id);
    c.shape.reset();
    c.shapeDirty = true;
}

// An unregistered collider only has its shape marked as outdated and picks the change up when it
// is added.
void PhysicsWorld::ColliderChanged(ColliderState& c) {
    c.shapeDirty = true;
    if (c.registered) MarkAssign(c);
}

void PhysicsWorld::ForgetCollider(ColliderState& c) {
    const std::uint64_t id = c.owner->GetInstanceId();
    // The ids are ordered as in SetIgnore; with the larger one first, the stored pair would not be
    // found.
    for (std::uint64_t partner : c.ignoredPartners) ignoredPairs_.erase({std::min(id, partner), std::max(id, partner)});
    c.ignoredPartners.clear();
}

// Creates the Bullet body and its settings but does not add it to the world; the queued rebuild
// does that once the body's colliders are known.
void PhysicsWorld::AddBody(BodyState& b) {
    if (b.registered) return;
    Rigidbody& rb = *b.owner;
    // Content writes the fields directly; clamp what the setters would have refused.
    if (!(rb.mass_ >= 1e-7f)) rb.mass_ = 1e-7f;
    // The negated comparison also catches NaN, which a plain test for less than zero would let
    // through.
    if (!(rb.drag_ >= 0.0f)) rb.drag_ = 0.0f;
    if (!(rb.angularDrag_ >= 0.0f)) rb.angularDrag_ = 0.0f;

    b.registered = true;
    b.listIndex = bodies_.size();
    bodies_.push_back(&b);

    // Mass and inertia are provisional here: ApplyBodySettings sets them below, and the rebuild
    // sets them again for the real shape.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape_, btVector3(1, 1, 1));
    info.m_friction = Friction;
    info.m_linearSleepingThreshold = SleepLinear;
    info.m_angularSleepingThreshold = SleepAngular;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(KindBody);
    b.body->setUserPointer(&b);
    b.chain.Capture(rb.transform(), nullptr);
    b.pose = b.chain.Compose();
    const btTransform t = BodyTransform(b, b.pose);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    ApplyBodySettings(b);
    // Velocities given before the body existed are applied now and then cleared, so that a later
    // removal and return does not start with them again. The factors drop frozen axes and must
    // already be set.
    b.body->setLinearVelocity(ToBt(b.pendingVelocity) * b.body->getLinearFactor());
    b.body->setAngularVelocity(ToBt(b.pendingAngularVelocity) * b.body->getAngularFactor());
    b.pendingVelocity = glm::vec3(0.0f);
    b.pendingAngularVelocity = glm::vec3(0.0f);
    RebuildLater(b);

    // Colliders already in the world below this body now belong to it.
    for (Collider* col : rb.gameObject()->GetComponentsInChildren<Collider>())
        if (col->state_->registered) MarkAssign(*col->state_);
}

void PhysicsWorld::RemoveBody(BodyState& b) {
    if (!b.registered) return;
    // Leaves the world first; the body object and its compound are freed further down.
    RemoveFromWorld(b);
    b.registered = false;
    if (b.rebuildPending) {
        EraseOne(pendingBodies_, &b);
        b.rebuildPending = false;
    }
    // Its colliders fall back to a body further up, or become static.
    for (ColliderState* c : b.children) {
        // Clearing the link keeps the Detach call inside Place from reaching back into this body.
        c->body = nullptr;
        c->childIndex = -1;
        MarkAssign(*c);
    }
    for (ColliderState* c : b.followers) {
        // A follower's object is flagged as kinematic, so it is thrown away and Place makes a new
        // one that suits the next body or a static collider.
        if (c->inWorld) world_->removeCollisionObject(c->object.get());
        c->inWorld = false;
        c->object.reset();
        c->body = nullptr;
        MarkAssign(*c);
    }
    b.children.clear();
    b.followers.clear();
    b.body.reset();
    b.compound.reset();
    b.hasMovePosition = b.hasMoveRotation = b.movedByTarget = false;
    BodyState* last = bodies_.back();
    bodies_[b.listIndex] = last;
    last->listIndex = b.listIndex;
    bodies_.pop_back();
}

void PhysicsWorld::RemoveFromWorld(BodyState& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Looks from the collider's own object upwards and takes the nearest registered body. A disabled
// one is passed over, so the collider can belong to a body above it.
BodyState* PhysicsWorld::FindBody(const Collider& collider) {
    for (const GameObject* go = collider.gameObject(); go; go = go->parent())
        if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && rb->state_->registered) return rb->state_.get();
    return nullptr;
}

bool PhysicsWorld::EnsureShape(ColliderState& c, const glm::vec3& scale) {
    // Keeps the shape unless it is outdated or the scale differs, since scale is built into the
    // shape and not into the transform.
    if (c.shape && !c.shapeDirty && c.shapeScale == scale) return true;
    c.shape = c.owner->CreateShape(scale);
    c.shapeScale = scale;
    c.shapeDirty = false;
    if (c.mesh) {
        // Notes which mesh and version the shape was made from, so SyncCollider can tell when the
        // mesh has been edited.
        c.meshSource = c.mesh->sharedMesh_.get();
        c.meshVersion = c.mesh->builtVersion_;
    }
    if (c.shape) c.shape->setUserPointer(&c);
    return c.shape != nullptr;
}

// Undoes Place in both of its forms and does nothing for a collider that has no object and no
// body. The shape itself is kept so that a new placement can use it again.
void PhysicsWorld::Detach(ColliderState& c) {
    if (c.object) {
        if (c.inWorld) world_->removeCollisionObject(c.object.get());
        c.inWorld = false;
        c.object.reset();
    }
    if (BodyState* b = c.body) {
        if (c.IsCompoundChild()) {
            EraseOne(b->children, &c);
            // Neither the compound nor the body may keep pointing at a shape that may be freed
            // before the rebuild.
            if (b->compound && c.shape) b->compound->removeChildShape(c.shape.get());
            // Without a compound the body uses the child's shape directly, so it is pointed at the
            // empty shape instead.
            if (!b->compound) b->body->setCollisionShape(&emptyShape_);
            RemoveFromWorld(*b);
            // The body stays out of the world until Flush has built its shape from the remaining
            // children.
            RebuildLater(*b);
        } else {
            EraseOne(b->followers, &c);
        }
    }
    c.body = nullptr;
    c.childIndex = -1;
}

// Decides where a collider belongs and puts it there: a solid primitive below a body joins the
// body's shape, everything else gets its own collision object. It starts from a clean state, so it
// serves first placement and changes alike.
void PhysicsWorld::Place(ColliderState& c) {
    Detach(c);
    Collider& col = *c.owner;
    BodyState* b = FindBody(col);
    const bool solid = !col.isTrigger() && !c.mesh;
    if (b && solid) {
        c.body = b;
        c.childIndex = static_cast<int>(b->children.size());  // final index set by the rebuild
        b->children.push_back(&c);
        // The chain runs only up to the body, so moving the whole body does not count as a change
        // of its child.
        c.chain.Capture(col.transform(), b->owner->transform());
        RemoveFromWorld(*b);
        RebuildLater(*b);
        return;
    }
    if (b && c.mesh && !b->owner->isKinematic() && !b->warnedDynamicMesh) {
        b->warnedDynamicMesh = true;
        Log::Warning("[MeshCollider] \"" + col.gameObject()->GetName() +
                     "\": a mesh collider on a dynamic body acts as static geometry following the body; make the "
                     "body kinematic or use primitive colliders");
    }
    c.body = b;
    // Listed as a follower even if no shape can be made, so that RemoveBody still finds the
    // collider and clears its link.
    if (b) b->followers.push_back(&c);
    c.chain.Capture(col.transform(), nullptr);
    c.pose = c.chain.Compose();
    if (!EnsureShape(c, c.pose.scale)) return;  // nothing to collide with; stays registered

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserIndex(KindCollider);
    object->setUserPointer(&c);
    // An object moved along by a body has to be kinematic for Bullet; one without a body is
    // static.
    int flags = b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (col.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Static objects sleep so that static pairs are never tested; followers are always awake.
    object->forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(Friction);
    object->setWorldTransform(StandaloneTransform(c));
    c.object = std::move(object);
    world_->addCollisionObject(c.object.get());
    c.inWorld = true;
}

// The rotation and scale of the pose apply to the shape's centre as well: at (10,0,0) with a scale
// of 2 and no rotation, a centre of (0,1,0) puts the shape at (10,2,0).
btTransform PhysicsWorld::StandaloneTransform(const ColliderState& c) const {
    const glm::vec3 center = c.pose.rotation * (c.pose.scale * c.owner->ShapeCenter());
    return ToBt(c.pose.position + center, c.pose.rotation);
}

// Bullet places a body by its centre of mass, so child offsets are measured from there: a child at
// (0,1,0) in a body with its centre of mass at (0,0.5,0) gets the offset (0,0.5,0).
btTransform PhysicsWorld::ChildTransform(const ColliderState& c) const {
    const glm::vec3 com = c.body ? c.body->owner->centerOfMass_ : glm::vec3(0.0f);
    const glm::vec3 center = c.pose.rotation * (c.pose.scale * c.owner->ShapeCenter());
    return ToBt(c.pose.position + center - com, c.pose.rotation);
}

// Shifts from the object's origin to the centre of mass; ObjectPose does the reverse, and the two
// have to stay matched or a body would drift with each step.
btTransform PhysicsWorld::BodyTransform(const BodyState& b, const Pose& pose) const {
    return ToBt(pose.position + pose.rotation * b.owner->centerOfMass_, pose.rotation);
}

Pose PhysicsWorld::ObjectPose(const BodyState& b) const {
    const btTransform& t = b.body->getWorldTransform();
    Pose pose;
    pose.rotation = glm::normalize(ToGlm(t.getRotation()));
    pose.position = ToGlm(t.getOrigin()) - pose.rotation * b.owner->centerOfMass_;
    // Bullet knows no scale, so the last one read from the transform is carried over.
    pose.scale = b.pose.scale;
    return pose;
}

// Makes the body's shape anew from its children and puts it back into the world. It works outside
// the world because the shape, the mass and the broadphase box change together.
void PhysicsWorld::RebuildBody(BodyState& b) {
    RemoveFromWorld(b);
    Rigidbody& rb = *b.owner;
    b.chain.Capture(rb.transform(), nullptr);
    b.pose = b.chain.Compose();

    // Built in a local variable, so the old compound lives until the body has been given its new
    // shape.
    std::unique_ptr<btCompoundShape> compound;
    if (!b.children.empty()) compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    int index = 0;
    for (ColliderState* c : b.children) {
        c->chain.Capture(c->owner->transform(), rb.transform());
        const Pose local = c->chain.Compose();
        // The child's chain ends below the body, so the body's own scale is applied here to the
        // offset and to the size: a body scale of 2 turns an offset of 1 into 2.
        c->pose = {b.pose.scale * local.position, local.rotation, b.pose.scale * local.scale};
        EnsureShape(*c, c->pose.scale);
        // Numbered in the order of adding, which is the index Bullet reports in contacts and ray
        // hits and which Resolve looks up.
        c->childIndex = index++;
        compound->addChildShape(ChildTransform(*c), c->shape.get());
    }
    btCollisionShape* shape = compound ? static_cast<btCollisionShape*>(compound.get()) : &emptyShape_;
    if (b.children.size() == 1 && IsIdentity(ChildTransform(*b.children.front()))) {
        // The common body of one collider at its centre of mass skips the compound layer.
        shape = b.children.front()->shape.get();
        compound.reset();
    }
    b.body->setCollisionShape(shape);
    // Assigned only after setCollisionShape, since this frees the old compound.
    b.compound = std::move(compound);
    ApplyMassProps(b);
    const btTransform t = BodyTransform(b, b.pose);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    world_->addRigidBody(b.body.get());
    b.inWorld = true;
    ApplyBodySettings(b);  // after addRigidBody, which overwrites the gravity
}

// Switches the body between kinematic and dynamic, as well as setting its mass. It reads the
// current shape for the inertia, so it has to run after the shape is set.
void PhysicsWorld::ApplyMassProps(BodyState& b) {
    const Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Bullet marks a body of mass zero as static; writing the flags after setMassProps
        // replaces that mark with the kinematic one.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        // Used for a body without colliders: 0.4 times the mass is the inertia of a solid sphere
        // with a radius of one.
        inertia *= rb.mass_ * 0.4f;
        // One shape at the centre of mass gets its exact inertia; a compound gets its box estimate.
        if (const btCollisionShape* shape = body.getCollisionShape(); shape && shape != &emptyShape_)
            shape->calculateLocalInertia(rb.mass_, inertia);
        body.setMassProps(rb.mass_, inertia);
        body.setCollisionFlags(flags);
        // A body that was kinematic would otherwise stay awake for good, as its state forbids
        // sleeping.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
}

// Carries the component's fields over to Bullet and can be repeated at any time, in or out of the
// world. A body that has not been created yet is skipped.
void PhysicsWorld::ApplyBodySettings(BodyState& b) {
    if (!b.body) return;
    const Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    ApplyMassProps(b);
    if (rb.useGravity_ && !rb.isKinematic_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // The flag decides whether later gravity changes reach this body through the world; the
        // value covers the time until then.
        body.setGravity(ToBt(appliedGravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const btVector3 linear = LinearFactor(rb.constraints_);
    const btVector3 angular = AngularFactor(rb.constraints_);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The gyroscopic term is added inside the solver, past the angular factor, and leaks a little
    // spin into frozen axes.
    const bool rotationFree = angular == btVector3(1, 1, 1);
    body.setFlags(rotationFree ? body.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                               : body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // Bullet's factors only filter what is applied from now on; motion already under way along a
    // newly frozen axis stops here.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    // Negative, so it matches no real step length and the next step computes the damping again
    // from the current drag.
    b.dampingStep = -1.0f;
}

// Moves the body to its stored pose without any motion in between. Both transforms are set so that
// the jump is not taken for a velocity.
void PhysicsWorld::Teleport(BodyState& b) {
    if (!b.body) return;
    const btTransform t = BodyTransform(b, b.pose);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (!b.owner->isKinematic_) b.body->activate(true);
    // The box is refreshed at once, so a query made before the next step finds the body at its new
    // place.
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Flush() {
    // Placing a collider can queue bodies, so colliders go first in each round, and the loop runs
    // until both queues are empty.
    while (!pendingColliders_.empty() || !pendingBodies_.empty()) {
        std::vector<ColliderState*> colliders;
        // The queue is swapped out because Place and RebuildBody may add to it while the list is
        // being walked.
        colliders.swap(pendingColliders_);
        for (ColliderState* c : colliders) {
            // Cleared before the work, so that a new request made during it is queued again and
            // not lost.
            c->assignPending = false;
            if (c->registered) Place(*c);
        }
        std::vector<BodyState*> bodies;
        bodies.swap(pendingBodies_);
        for (BodyState* b : bodies) {
            b->rebuildPending = false;
            if (b->registered) RebuildBody(*b);
        }
    }
}

// ---- sync ------------------------------------------------------------------------------------

void PhysicsWorld::DropDying() {
    // Collected first, because removal moves the last entry into the gap and would upset a walk
    // over the same list. Bodies go before colliders, and RemoveCollider then takes dying
    // colliders back out of the queue that RemoveBody filled.
    std::vector<BodyState*> bodies;
    for (BodyState* b : bodies_)
        if (IsDying(*b->owner)) bodies.push_back(b);
    for (BodyState* b : bodies) RemoveBody(*b);
    std::vector<ColliderState*> colliders;
    for (ColliderState* c : colliders_)
        if (IsDying(*c->owner)) colliders.push_back(c);
    for (ColliderState* c : colliders) RemoveCollider(*c);
}

void PhysicsWorld::SyncBody(BodyState& b) {
    // A body waiting for its rebuild reads its transform there anyway.
    if (!b.body || b.rebuildPending) return;
    if (b.chain.Check() == PoseChain::Change::None) return;
    b.chain.Capture(b.owner->transform(), nullptr);
    const Pose pose = b.chain.Compose();
    // The children's shapes have the body's scale built in, so a new scale needs a rebuild; a
    // plain move, or a body without colliders, needs only the teleport.
    const bool rescaled = pose.scale != b.pose.scale;
    b.pose = pose;
    if (rescaled && !b.children.empty()) {
        RemoveFromWorld(b);
        RebuildLater(b);
    } else {
        Teleport(b);
    }
}

void PhysicsWorld::UpdateCompoundChild(ColliderState& c) {
    BodyState& b = *c.body;
    c.chain.Capture(c.owner->transform(), b.owner->transform());
    const Pose local = c.chain.Compose();
    const Pose pose{b.pose.scale * local.position, local.rotation, b.pose.scale * local.scale};
    // Scale is part of the shape, so a resized child cannot simply be moved within the compound.
    if (pose.scale != c.shapeScale) {
        c.pose = pose;
        RemoveFromWorld(b);
        RebuildLater(b);
        return;
    }
    c.pose = pose;
    if (!b.compound) {
        // A lone shape used directly has moved off the centre of mass: it needs a compound now.
        RemoveFromWorld(b);
        RebuildLater(b);
        return;
    }
    if (c.childIndex < b.compound->getNumChildShapes()) {
        // Moving the child in place avoids the rebuild; the body's box is then updated because its
        // outline has changed.
        b.compound->updateChildTransform(c.childIndex, ChildTransform(c));
        if (b.inWorld) world_->updateSingleAabb(b.body.get());
    }
}

void PhysicsWorld::UpdateStandalonePose(ColliderState& c) {
    c.chain.Capture(c.owner->transform(), nullptr);
    c.pose = c.chain.Compose();
    // Placing the collider again creates a shape for the new scale. Without a shape there is
    // nothing to compare, and without an object nothing to move.
    if (c.shape && c.pose.scale != c.shapeScale) {
        MarkAssign(c);
        return;
    }
    if (!c.object) return;
    c.object->setWorldTransform(StandaloneTransform(c));
    if (c.inWorld) world_->updateSingleAabb(c.object.get());
}

void PhysicsWorld::SyncCollider(ColliderState& c) {
    if (!c.registered || c.assignPending) return;
    // An edited mesh leaves the transform unchanged, so its version is compared separately and
    // before the pose.
    if (c.meshSource && c.meshSource->version() != c.meshVersion) {
        ColliderChanged(c);
        return;
    }
    const PoseChain::Change change = c.chain.Check();
    if (change == PoseChain::Change::None) return;
    if (change == PoseChain::Change::Structure) {
        MarkAssign(c);  // it may belong to another body now
        return;
    }
    if (c.IsCompoundChild()) {
        // If the body was already queued, its rebuild captures this child's pose as well.
        if (!c.body->rebuildPending) UpdateCompoundChild(c);
    } else {
        UpdateStandalonePose(c);
    }
}

// Brings the world in line with the components. Before a step it also drops dying components and
// scans in any case; for a query the scan is skipped when nothing has changed.
void PhysicsWorld::Sync(bool beforeStep) {
    Flush();
    if (beforeStep) {
        DropDying();
        // Dropping bodies queues their remaining colliders, which need their new place before the
        // scan.
        Flush();
    }
    // Queries come in hundreds per frame; a scan is needed only when some transform or mesh
    // changed since the last one. Added and removed colliders were handled by Flush.
    const std::uint64_t transforms = Transform::ChangeCount();
    // Both counters are read before the scan, so a change that comes in during it still differs
    // from the saved value and leads to another scan.
    const std::uint64_t meshes = Mesh::LatestVersion();
    if (!beforeStep && transforms == scannedTransformCount_ && meshes == scannedMeshVersion_) return;
    // The scan is bound by memory latency: records a few entries ahead are fetched early.
    constexpr std::size_t Ahead = 8;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + Ahead < bodies_.size()) bodies_[i + Ahead]->chain.Prefetch();
        SyncBody(*bodies_[i]);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        // The record itself is fetched sixteen entries ahead, so that it has arrived when its
        // chain is fetched at eight.
        if (i + 2 * Ahead < colliders_.size()) __builtin_prefetch(colliders_[i + 2 * Ahead]);
        if (i + Ahead < colliders_.size()) colliders_[i + Ahead]->chain.Prefetch();
        SyncCollider(*colliders_[i]);
    }
    Flush();
    scannedTransformCount_ = transforms;
    scannedMeshVersion_ = meshes;
}

// ---- step ------------------------------------------------------------------------------------

std::vector<ContactEvent> PhysicsWorld::Step(float dt) {
    // Gravity is a plain global, so a change is noticed by comparison at the start of each step.
    if (Physics::gravity != appliedGravity_) {
        appliedGravity_ = Physics::gravity;
        world_->setGravity(ToBt(appliedGravity_));  // reaches every body that uses world gravity
    }
    Sync(true);
    for (BodyState* b : bodies_) {
        if (!b->inWorld) continue;
        Rigidbody& rb = *b->owner;
        if (b->hasMovePosition || b->hasMoveRotation) {
            // A target may set only the position or only the rotation; the other part keeps its
            // current value.
            if (b->hasMovePosition) b->pose.position = b->movePosition;
            if (b->hasMoveRotation) b->pose.rotation = glm::normalize(b->moveRotation);
            b->hasMovePosition = b->hasMoveRotation = false;
            if (rb.isKinematic_) {
                // The interpolation transform keeps the old pose, so Bullet derives the velocity
                // that carries the body to the target within the step.
                b->body->setWorldTransform(BodyTransform(*b, b->pose));
                b->movedByTarget = true;
            } else {
                // A dynamic body jumps to the target. The chain is captured after the transform is
                // written, so the next sync does not see this as a move made from outside.
                Teleport(*b);
                rb.transform()->SetPositionAndRotation(b->pose.position, b->pose.rotation);
                b->chain.Capture(rb.transform(), nullptr);
            }
        }
        if (b->dampingStep != dt) {
            // The conversion depends on the step length and needs two powers, so it is repeated
            // only when the step length or the body's settings change.
            b->body->setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));
            b->dampingStep = dt;
        }
        // Saved before the solver runs; enter events read it as the velocity at the meeting.
        b->preStepVelocity = ToGlm(b->body->getLinearVelocity());
        b->activeBeforeStep = b->body->isActive();
    }
    // Zero sub-steps: exactly one step of dt, no interpolation.
    world_->stepSimulation(dt, 0);
    // Poses are written before the contacts are turned into events, so the transforms are already
    // up to date when the caller handles them.
    WriteBack();
    std::vector<ContactEvent> events;
    CollectContacts(events);
    return events;
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : bodies_) {
        if (!b->inWorld) continue;
        Transform* t = b->owner->transform();
        if (b->owner->isKinematic_) {
            // A kinematic body is moved only by its target or by its transform; in the second case
            // there is nothing to write back.
            if (!b->movedByTarget) continue;
            b->movedByTarget = false;
            t->SetPositionAndRotation(b->pose.position, b->pose.rotation);
        } else {
            // A body asleep both before and after the step has not moved. One that fell asleep
            // during it is still written, so its last motion is not lost.
            if (!b->activeBeforeStep && !b->body->isActive()) continue;
            if (b->owner->constraints_ != RigidbodyConstraints::None) {
                // Round-off in the solver may leave a trace along a frozen axis.
                b->body->setLinearVelocity(b->body->getLinearVelocity() * b->body->getLinearFactor());
                b->body->setAngularVelocity(b->body->getAngularVelocity() * b->body->getAngularFactor());
            }
            const Pose pose = ObjectPose(*b);
            t->SetPositionAndRotation(pose.position, pose.rotation);
        }
        // The record is read back from the transform, so the next sync does not take the
        // round trip through a parent's inverse for a move made by code.
        b->chain.Capture(t, nullptr);
        b->pose = b->chain.Compose();
    }
    // Followers move after all bodies have been written, as their world pose depends on those
    // transforms. Only changed values are handled here; a changed hierarchy is left to the next
    // Sync, which places the collider again.
    for (BodyState* b : bodies_)
        for (ColliderState* c : b->followers)
            if (c->chain.Check() == PoseChain::Change::Values) UpdateStandalonePose(*c);
}

}  // namespace engine::physics_detail
