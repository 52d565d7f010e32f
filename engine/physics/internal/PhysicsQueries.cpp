// The query side of PhysicsWorld: ray casts and sphere overlaps.
#include <algorithm>
#include <cmath>
#include <optional>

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

// An explicit choice by the caller wins; UseGlobal leaves the switch and reads the global setting
// at the time of the query.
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

// Keeps the nearest reportable hit of a ray. Objects are sorted out roughly by needsCollision,
// then the exact collider is checked in addSingleResult, where the child of a body is known.
struct RayCallback final : public btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld& world_, int layerMask_, bool hitTriggers_)
        : world(world_), layerMask(layerMask_), hitTriggers(hitTriggers_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayReport(world, proxy, layerMask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet uses the same field for a triangle of a mesh and for a child of a compound; -1
        // stands for a plain shape that has neither.
        const int shapeIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = PhysicsWorld::Resolve(result.m_collisionObject, shapeIndex);
        // Returning the old fraction leaves the ray at its current length, so a rejected collider
        // does not hide one behind it.
        if (!c || !world.Reportable(*c, layerMask, hitTriggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Only a standalone mesh reports a triangle; on a body the index names a compound child.
        triangle = c->mesh && c->IsStandalone() ? shapeIndex : -1;
        // The returned fraction shortens the ray for the triangles still to come, so farther ones
        // are skipped.
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    int layerMask;
    bool hitTriggers;
    ColliderState* collider = nullptr;
    btVector3 normal{0, 0, 0};
    int triangle = -1;
};

// Exact sphere tests against the shapes colliders make, in the shape's own frame.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // Finds which part of the triangle is nearest: corners and edges are ruled out in turn and the
    // face is left for last. The d values are the point's projections onto the two edges from a,
    // measured from each corner.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // Nearest to edge ab. With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,3), d1 is 4, d3
    // is -12 and vc is -128, so the result lies 4/16 along the edge at (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The projection falls inside the face; va, vb and vc are proportional to the weights of the
    // corners, and dividing by their sum makes the weights add up to one.
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Records whether at least one triangle comes within the radius. Bullet gives no way to stop the
// walk, so after the first hit the remaining triangles are passed over without the distance test.
struct TriangleProbe final : public btTriangleCallback {
    TriangleProbe(const btVector3& center_, btScalar radius) : center(center_), radius2(radius * radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        if (!hit) hit = (ClosestOnTriangle(center, triangle[0], triangle[1], triangle[2]) - center).length2() <= radius2;
    }
    btVector3 center;
    btScalar radius2;
    bool hit = false;
};

bool SphereTouches(const btCollisionShape& shape, const btTransform& world, const btVector3& center, btScalar radius) {
    // Moving the centre into the shape's frame leaves the radius as it is, because the transform
    // holds only rotation and translation; scale is already part of the shape.
    const btVector3 p = world.invXform(center);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // Clamping gives the box point nearest to the centre. For half extents of 1 and p =
            // (3, 0.5, 0) it is (1, 0.5, 0), so a radius of 2 just touches. A centre inside the
            // box clamps to itself and gives distance zero.
            const btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z()));
            return (p - q).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 q(0, 0, 0);
            // The half height covers only the straight part, so q is the nearest point on the line
            // between the two cap centres, and the capsule's radius is added to the reach instead.
            q[axis] = btClamped(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const btScalar reach = radius + capsule.getRadius();
            return (p - q).length2() <= reach * reach;
        }
        case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE:
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            TriangleProbe probe(p, radius);
            const btVector3 extent(radius, radius, radius);
            // The box around the sphere limits the walk to nearby triangles; the probe then makes
            // the exact test.
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&probe, p - extent, p + extent);
            return probe.hit;
        }
        default: return false;
    }
}

// Gathers the broadphase candidates first, so the exact tests run after the tree walk has ended.
struct CandidateList final : public btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

// Barycentric weights of `p` in the triangle (a, b, c); p is on the triangle's plane.
glm::vec3 Barycentric(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    const float denom = d00 * d11 - d01 * d01;
    // A triangle with almost no area has no unique weights; all of the weight goes to the first
    // corner instead of dividing by a number near zero.
    if (std::abs(denom) < 1e-20f) return glm::vec3(1.0f, 0.0f, 0.0f);
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return glm::vec3(1.0f - v - w, v, w);
}

}  // namespace

// The one rule for what queries may return, used both for the rough broadphase check and for the
// final collider. The walk up the parents in IsDying costs the most and comes last.
bool PhysicsWorld::Reportable(const ColliderState& c, int layerMask, bool hitTriggers) const {
    if (!c.registered) return false;
    if (!LayerMask(layerMask).Contains(c.owner->gameObject()->layer)) return false;
    if (!hitTriggers && c.owner->isTrigger()) return false;
    return !IsDying(*c.owner);
}

// Casts one ray and fills hit only on success, so a miss leaves the caller's value untouched. The
// direction need not be normalised, and distances are in world units along its unit vector.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, RaycastHit& hit) {
    // Written as a negation so that NaN is refused too; infinity passes and is cut to the world's
    // bounds below.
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
    // Takes the farther bound on each axis. With bounds from -10 to 10 and an origin at (5,0,0)
    // this is (15,10,10), about 20.6 long, so with the added unit a ray of 21.6 gets past
    // everything from there.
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
    // The fraction refers to the shortened ray, so it is multiplied by rayLength and not by
    // maxDistance.
    hit.distance = callback.m_closestHitFraction * rayLength;
    hit.point = origin + dir * hit.distance;
    const glm::vec3 n = ToGlm(callback.normal);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f);
    hit.collider = c.owner;
    hit.rigidbody = c.body ? c.body->owner : nullptr;
    // The body's transform takes precedence; the collider's own is used only when it belongs to no
    // body.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c.owner->transform();
    if (callback.triangle >= 0 && c.mesh && c.mesh->data_) {
        const MeshShapeData& data = *c.mesh->data_;
        const auto t = static_cast<std::size_t>(callback.triangle);
        if (3 * t + 2 < data.indices.size()) {
            hit.triangleIndex = callback.triangle;
            const btTransform& world = c.object->getWorldTransform();
            glm::vec3 corners[3];
            for (std::size_t k = 0; k < 3; ++k) {
                // The stored vertices are unscaled, so the collider's scale goes on before the
                // object's transform, which holds none. This puts the corners where the ray met
                // them.
                const glm::vec3 local = data.vertices[static_cast<std::size_t>(data.indices[3 * t + k])] * c.shapeScale;
                corners[k] = ToGlm(world * ToBt(local));
            }
            hit.barycentricCoordinate = Barycentric(hit.point, corners[0], corners[1], corners[2]);
            if (!data.uv.empty()) {
                const glm::vec3& w = hit.barycentricCoordinate;
                // Blends the corner coordinates by the hit's weights: weights of (0.5, 0.5, 0)
                // give the middle of the first edge.
                hit.textureCoord = w.x * data.uv[static_cast<std::size_t>(data.indices[3 * t])] +
                                   w.y * data.uv[static_cast<std::size_t>(data.indices[3 * t + 1])] +
                                   w.z * data.uv[static_cast<std::size_t>(data.indices[3 * t + 2])];
            }
            const glm::vec3 scale = c.shapeScale;
            // Dividing by the scale brings the hit back to mesh space, so an axis flattened to
            // zero rules the lookup out and the blended coordinate stays.
            if (const MeshCollider::TextureLookup& lookup = c.mesh->textureLookup();
                lookup && scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f) {
                const glm::vec3 point = ToGlm(world.invXform(ToBt(hit.point))) / scale;
                // Normals take the inverse of the point's scaling.
                const glm::vec3 turned = ToGlm(world.getBasis().transpose() * ToBt(hit.normal)) * scale;
                const float length = glm::length(turned);
                // An answer from the lookup replaces the coordinate blended from the vertices; an
                // empty one leaves it.
                if (std::optional<glm::vec2> uv = lookup(point, length > 0.0f ? turned / length : turned))
                    hit.textureCoord = *uv;
            }
        }
    }
    return true;
}

// Writes up to results.size() colliders and returns how many. Unused slots are null, and a body
// with several touching children can fill one slot for each of them.
int PhysicsWorld::OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results, int layerMask,
                                QueryTriggerInteraction triggers) {
    std::fill(results.begin(), results.end(), nullptr);
    // A radius of zero is allowed and tests a single point; negative and NaN values find nothing.
    if (results.empty() || !(radius >= 0.0f)) return 0;
    if (Physics::autoSyncTransforms) Sync(false);
    const bool hitTriggers = HitsTriggers(triggers);
    const btVector3 center = ToBt(position);
    const btVector3 extent(radius, radius, radius);
    // Candidates in broadphase order, then an exact test per collider that stops at the first
    // touch (a narrow-phase contact test would gather every contact point with every triangle).
    static CandidateList candidates;
    // The list is static to keep its storage between calls, so the objects of the previous query
    // have to be cleared out first.
    candidates.objects.clear();
    broadphase_->aabbTest(center - extent, center + extent, candidates);
    std::size_t count = 0;
    auto report = [&](ColliderState& c, const btTransform& world) {
        if (count >= results.size() || !c.shape || !Reportable(c, layerMask, hitTriggers)) return;
        if (SphereTouches(*c.shape, world, center, radius)) results[count++] = c.owner;
    };
    for (const btCollisionObject* object : candidates.objects) {
        if (count >= results.size()) break;
        if (object->getUserIndex() == KindCollider) {
            report(*static_cast<ColliderState*>(object->getUserPointer()), object->getWorldTransform());
        } else if (object->getUserIndex() == KindBody) {
            const auto* b = static_cast<const BodyState*>(object->getUserPointer());
            // A body's broadphase box covers all of its children, so each one gets its own test at
            // its own place.
            for (ColliderState* c : b->children) report(*c, object->getWorldTransform() * ChildTransform(*c));
        }
    }
    return static_cast<int>(count);
}

// World box of a collider's shape, taken from its own object or, for a part of a body, from the
// body's transform and its offset. False leaves min and max unset, for instance before a pending
// placement has been flushed.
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
