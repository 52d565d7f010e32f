// The continuous side of PhysicsWorld: fast bodies are swept as spheres over each step so that
// they cannot cross a thin collider between two steps.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// How far past the first touch a swept body is left, so that the next step's narrow phase finds
// a real contact (solid pairs count as touching from 0.01 apart) rather than a gap.
constexpr btScalar Overshoot = 0.02f;

// The first solid collider the sphere meets that the moving body may collide with. Bullet's own
// sweep callback knows nothing of per-collider ignore lists and would stop a projectile in its
// owner, so the filtering is ours.
struct SweepCallback final : public btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld& world_, const BodyState& mover_, const btVector3& motion_)
        : world(world_), mover(mover_), motion(motion_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object || object == mover.body.get()) return false;
        if (object->getUserIndex() == KindCollider) {
            const auto* c = static_cast<const ColliderState*>(object->getUserPointer());
            return c->body != &mover && !c->owner->isTrigger();
        }
        return object->getUserIndex() == KindBody;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int shapeIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderState* c = PhysicsWorld::Resolve(result.m_hitCollisionObject, shapeIndex);
        if (!c || c->body == &mover || !c->registered || c->owner->isTrigger()) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Sliding along a surface or leaving it is no impact.
        if (normal.dot(motion) >= 0) return m_closestHitFraction;
        if (Suppressed(*c)) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) m_closestHitFraction = result.m_hitFraction;
        hit = true;
        return m_closestHitFraction;
    }

    // Whether no collider of the moving body may touch `c`.
    bool Suppressed(const ColliderState& c) const {
        if (!world.HasSuppression()) return false;
        return std::all_of(mover.children.begin(), mover.children.end(),
                           [&](const ColliderState* own) { return world.Suppressed(*own, c); });
    }

    const PhysicsWorld& world;
    const BodyState& mover;
    btVector3 motion;
    bool hit = false;
};

bool Sweeps(const BodyState& b) {
    const Rigidbody& rb = *b.owner;
    return b.inWorld && !rb.isKinematic() && rb.ccdMotionThreshold() > 0.0f && rb.ccdSweptSphereRadius() > 0.0f &&
           !b.children.empty() && b.body->isActive();
}

}  // namespace

void PhysicsWorld::RecordSweepStarts() {
    sweepStarts_.clear();
    for (BodyState* b : bodies_)
        if (Sweeps(*b)) sweepStarts_.push_back({b, b->body->getWorldTransform().getOrigin()});
}

void PhysicsWorld::SweepFastBodies() {
    for (const SweepStart& start : sweepStarts_) {
        BodyState& b = *start.body;
        btRigidBody& body = *b.body;
        const btVector3 end = body.getWorldTransform().getOrigin();
        const btVector3 motion = end - start.origin;
        const btScalar threshold = b.owner->ccdMotionThreshold();
        if (motion.length2() <= threshold * threshold) continue;
        btSphereShape sphere(b.owner->ccdSweptSphereRadius());
        SweepCallback callback(*this, b, motion);
        btTransform from = btTransform::getIdentity();
        from.setOrigin(start.origin);
        btTransform to = btTransform::getIdentity();
        to.setOrigin(end);
        world_->convexSweepTest(&sphere, from, to, callback, 0);
        if (!callback.hit) continue;
        const btScalar length = motion.length();
        const btScalar travel = std::min(length, length * callback.m_closestHitFraction + Overshoot);
        btTransform clamped = body.getWorldTransform();
        clamped.setOrigin(start.origin + motion * (travel / length));
        body.proceedToTransform(clamped);
    }
    sweepStarts_.clear();
}

}  // namespace engine::physics_detail
