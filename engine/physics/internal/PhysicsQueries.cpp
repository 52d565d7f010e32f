// The query side of PhysicsWorld: ray casts and sphere overlaps.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Liveness.h"
#include "engine/physics/internal/MeshShapeData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

bool HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return Physics::queriesHitTriggers;
}

// Whether a broadphase object can hold anything the query may report (bodies are checked per
// child later, when the shape index is known).
bool MayReport(const PhysicsWorld& world, const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!object) return false;
    if (object->getUserIndex() == KindCollider)
        return world.Reportable(*static_cast<const ColliderState*>(object->getUserPointer()), layerMask, hitTriggers);
    return object->getUserIndex() == KindBody;
}

struct RayCallback final : public btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& world_, int layerMask_, bool hitTriggers_)
        : world(world_), layerMask(layerMask_), hitTriggers(hitTriggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayReport(world, proxy, layerMask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int shapeIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = PhysicsWorld::Resolve(result.m_collisionObject, shapeIndex);
        if (!c || !world.Reportable(*c, layerMask, hitTriggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Only a standalone mesh reports a triangle; on a body the index names a compound child.
        triangle = c->mesh && c->IsStandalone() ? shapeIndex : -1;
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    int layerMask;
    bool hitTriggers;
    ColliderState* collider = nullptr;
    btVector3 normal{0, 0, 0};
    int triangle = -1;
};

struct OverlapCallback final : public btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld& world_, const btCollisionObject& probe_, std::span<Collider*> results_,
                    int layerMask_, bool hitTriggers_)
        : world(world_), probe(probe_), results(results_), layerMask(layerMask_), hitTriggers(hitTriggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < results.size() && MayReport(world, proxy, layerMask, hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (count >= results.size() || point.getDistance() > 0.0f) return 0;
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        ColliderState* c = PhysicsWorld::Resolve(other, probeFirst ? index1 : index0);
        if (!c || !world.Reportable(*c, layerMask, hitTriggers)) return 0;
        const auto filled = results.first(count);
        if (std::find(filled.begin(), filled.end(), c->owner) != filled.end()) return 0;
        results[count++] = c->owner;
        return 0;
    }

    const PhysicsWorld& world;
    const btCollisionObject& probe;
    std::span<Collider*> results;
    int layerMask;
    bool hitTriggers;
    std::size_t count = 0;
};

// Barycentric weights of `p` in the triangle (a, b, c); p is on the triangle's plane.
glm::vec3 Barycentric(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    const float denom = d00 * d11 - d01 * d01;
    if (std::abs(denom) < 1e-20f) return glm::vec3(1.0f, 0.0f, 0.0f);
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return glm::vec3(1.0f - v - w, v, w);
}

}  // namespace

bool PhysicsWorld::Reportable(const ColliderState& c, int layerMask, bool hitTriggers) const {
    if (!c.registered) return false;
    if (!LayerMask(layerMask).Contains(c.owner->gameObject()->layer)) return false;
    if (!hitTriggers && c.owner->isTrigger()) return false;
    return !IsDying(*c.owner);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    if (!(maxDistance > 0.0f)) return false;
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    const glm::vec3 dir = direction / length;
    if (Physics::autoSyncTransforms) Sync(false);
    if (world_->getNumCollisionObjects() == 0) return false;

    // An endless ray is cut where it leaves the world's bounds: hit fractions are floats, and a
    // huge ray would lose the precision of near hits.
    btVector3 boundsMin, boundsMax;
    broadphase_->getBroadphaseAabb(boundsMin, boundsMax);
    const glm::vec3 far = glm::max(glm::abs(ToGlm(boundsMin) - origin), glm::abs(ToGlm(boundsMax) - origin));
    const float reach = glm::length(far) + 1.0f;
    const float rayLength = std::isfinite(maxDistance) ? std::min(maxDistance, reach) : reach;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * rayLength);

    RayCallback callback(*this, layerMask, HitsTriggers(triggers));
    callback.m_flags = Physics::queriesHitBackfaces ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    world_->rayTest(from, to, callback);
    if (!callback.collider) return false;

    const ColliderState& c = *callback.collider;
    hit = RaycastHit{};
    hit.distance = callback.m_closestHitFraction * rayLength;
    hit.point = origin + dir * hit.distance;
    const glm::vec3 n = ToGlm(callback.normal);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f);
    hit.collider = c.owner;
    hit.rigidbody = c.body ? c.body->owner : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c.owner->transform();
    if (callback.triangle >= 0 && c.mesh && c.mesh->data_) {
        const MeshShapeData& data = *c.mesh->data_;
        const auto t = static_cast<std::size_t>(callback.triangle);
        if (3 * t + 2 < data.indices.size()) {
            hit.triangleIndex = callback.triangle;
            const btTransform& world = c.object->getWorldTransform();
            glm::vec3 corners[3];
            for (std::size_t k = 0; k < 3; ++k) {
                const glm::vec3 local = data.vertices[static_cast<std::size_t>(data.indices[3 * t + k])] * c.shapeScale;
                corners[k] = ToGlm(world * ToBt(local));
            }
            hit.barycentricCoordinate = Barycentric(hit.point, corners[0], corners[1], corners[2]);
            if (!data.uv.empty()) {
                const glm::vec3& w = hit.barycentricCoordinate;
                hit.textureCoord = w.x * data.uv[static_cast<std::size_t>(data.indices[3 * t])] +
                                   w.y * data.uv[static_cast<std::size_t>(data.indices[3 * t + 1])] +
                                   w.z * data.uv[static_cast<std::size_t>(data.indices[3 * t + 2])];
            }
        }
    }
    return true;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction triggers) {
    std::fill(results.begin(), results.end(), nullptr);
    if (results.empty() || !(radius >= 0.0f)) return 0;
    if (Physics::autoSyncTransforms) Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback callback(*this, probe, results, layerMask, HitsTriggers(triggers));
    world_->contactTest(&probe, callback);
    return static_cast<int>(callback.count);
}

bool PhysicsWorld::ShapeBounds(const ColliderState& c, btVector3& min, btVector3& max) const {
    if (!c.registered || !c.shape) return false;
    if (c.object) {
        c.shape->getAabb(c.object->getWorldTransform(), min, max);
        return true;
    }
    if (c.IsCompoundChild() && c.body && c.body->body) {
        c.shape->getAabb(c.body->body->getWorldTransform() * ChildTransform(c), min, max);
        return true;
    }
    return false;
}

}  // namespace engine::physics_detail
