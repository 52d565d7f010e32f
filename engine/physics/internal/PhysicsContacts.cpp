// The contact side of PhysicsWorld: collision filtering and the touching pairs after a step.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// Solid pairs count as touching a little before they meet, as Bullet keeps points that close
// apart; this keeps a resting contact from flickering. Triggers need a real overlap.
constexpr float ContactOffset = 0.01f;

// One touching pair while contacts are gathered: it starts with a single point and takes on the
// points of equal keys when the list is merged.
struct Touch {
    PairKey key;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    std::vector<TouchPoint> points;
};

// The solver has already changed the velocities by the time contacts are collected, so an enter
// event asks for the value saved before the step, the one the bodies met with. A collider without
// a body counts as standing still.
glm::vec3 VelocityOf(const ColliderState& c, bool preStep) {
    if (!c.body || !c.body->body) return glm::vec3(0.0f);
    return preStep ? c.body->preStepVelocity : ToGlm(c.body->body->getLinearVelocity());
}

Rigidbody* BodyOf(const ColliderState& c) { return c.body ? c.body->owner : nullptr; }

}  // namespace

// Finds the collider behind a Bullet object. A standalone object points straight at its collider;
// a body points at its BodyState, and the shape index picks the child, which works because
// RebuildBody adds the compound's shapes in the order of children.
ColliderState* PhysicsWorld::Resolve(const btCollisionObject* object, int shapeIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
        case KindCollider: return static_cast<ColliderState*>(object->getUserPointer());
        case KindBody: {
            const auto* b = static_cast<const BodyState*>(object->getUserPointer());
            if (b->children.empty()) return nullptr;
            if (shapeIndex >= 0 && static_cast<std::size_t>(shapeIndex) < b->children.size())
                return b->children[static_cast<std::size_t>(shapeIndex)];
            // A body whose lone shape is used without a compound reports no child index, so an
            // index outside the list still resolves when there is exactly one child. With several
            // children it would be ambiguous and gives null.
            return b->children.size() == 1 ? b->children.front() : nullptr;
        }
        default: return nullptr;
    }
}

void PhysicsWorld::SetIgnore(ColliderState& a, ColliderState& b, bool ignore) {
    const std::uint64_t idA = a.owner->GetInstanceId();
    const std::uint64_t idB = b.owner->GetInstanceId();
    // The smaller id goes first, so (7, 3) and (3, 7) both become (3, 7) and the order of the
    // arguments does not matter.
    const std::pair<std::uint64_t, std::uint64_t> key{std::min(idA, idB), std::max(idA, idB)};
    if (ignore) {
        // A pair that is already ignored ends here, which keeps each partner list free of
        // duplicates.
        if (!ignoredPairs_.insert(key).second) return;
        a.ignoredPartners.push_back(idB);
        b.ignoredPartners.push_back(idA);
        tracker_.ForgetPair(idA, idB);
    } else {
        if (ignoredPairs_.erase(key) == 0) return;
        std::erase(a.ignoredPartners, idB);
        std::erase(b.ignoredPartners, idA);
    }
}

bool PhysicsWorld::IsIgnored(std::uint64_t a, std::uint64_t b) const {
    return ignoredPairs_.count({std::min(a, b), std::max(a, b)}) != 0;
}

// Keeps the matrix symmetric by setting both bits: ignoring layers 1 and 3 sets bit 3 in row 1 and
// bit 1 in row 3. Both layers must be valid row indices, as nothing is checked here.
void PhysicsWorld::SetLayerIgnore(int layer1, int layer2, bool ignore) {
    const auto l1 = static_cast<std::size_t>(layer1);
    const auto l2 = static_cast<std::size_t>(layer2);
    if (ignore) {
        layerMatrix_[l1] |= 1u << l2;
        layerMatrix_[l2] |= 1u << l1;
    } else {
        layerMatrix_[l1] &= ~(1u << l2);
        layerMatrix_[l2] &= ~(1u << l1);
    }
    // Counts the rows with at least one bit set, so Suppressed can skip the layer lookup when the
    // count is zero. It is recounted because clearing one bit does not tell whether its row became
    // empty.
    layerIgnores_ = 0;
    for (std::uint32_t row : layerMatrix_) layerIgnores_ += row != 0;
    if (ignore) {
        // Tracked pairs that the new rule suppresses are forgotten as well. Pairs with a collider
        // that is no longer registered are left alone, since their layers cannot be read.
        tracker_.ForgetIf([this](const PairKey& k) {
            auto a = byId_.find(k.a);
            auto b = byId_.find(k.b);
            return a != byId_.end() && b != byId_.end() && Suppressed(*a->second, *b->second);
        });
    }
}

bool PhysicsWorld::IsLayerIgnored(int layer1, int layer2) const {
    return (layerMatrix_[static_cast<std::size_t>(layer1)] >> layer2 & 1u) != 0;
}

// The layer comes from a plain field on the object, so it is range-checked before it indexes the
// matrix; an object on a layer outside the range is not affected by layer rules. Pair ignores are
// tested separately.
bool PhysicsWorld::Suppressed(const ColliderState& a, const ColliderState& b) const {
    if (layerIgnores_ != 0) {
        const int la = a.owner->gameObject()->layer;
        const int lb = b.owner->gameObject()->layer;
        if (la >= 0 && la < LayerMask::LayerCount && lb >= 0 && lb < LayerMask::LayerCount && IsLayerIgnored(la, lb))
            return true;
    }
    return !ignoredPairs_.empty() && IsIgnored(a.id, b.id);
}

void PhysicsWorld::FilterManifolds() {
    if (!HasSuppression()) return;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Runs from the last point down because removeContactPoint fills the gap with the last
        // point; going upwards would skip the one moved in. Points are judged singly, as one
        // manifold between two compounds can hold several collider pairs.
        for (int j = m->getNumContacts(); j-- > 0;) {
            const btManifoldPoint& p = m->getContactPoint(j);
            const ColliderState* a = Resolve(m->getBody0(), p.m_index0);
            const ColliderState* b = Resolve(m->getBody1(), p.m_index1);
            if (a && b && Suppressed(*a, *b)) m->removeContactPoint(j);
        }
    }
}

// Turns the manifolds left by the step into enter and exit events. Points are put in a fixed pair
// order, sorted, merged to one entry per pair and compared with the previous step by the tracker.
// Exits are appended before enters.
void PhysicsWorld::CollectContacts(std::vector<ContactEvent>& events) {
    std::vector<Touch> touches;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* a = Resolve(m->getBody0(), p.m_index0);
            ColliderState* b = Resolve(m->getBody1(), p.m_index1);
            if (!a || !b || a == b || !a->registered || !b->registered) continue;
            const bool trigger = a->owner->isTrigger() || b->owner->isTrigger();
            // Distance is negative when the shapes overlap. A gap of 0.005 therefore counts for
            // two solids but not when either one is a trigger.
            if (p.getDistance() > (trigger ? 0.0f : ContactOffset)) continue;
            TouchPoint point{ToGlm(p.getPositionWorldOnA()), ToGlm(p.getPositionWorldOnB()), ToGlm(p.m_normalWorldOnB),
                             p.getDistance()};
            // Bullet may list a pair either way round; the lower id becomes a. The points swap
            // with the colliders, and the normal is negated so that it still points away from the
            // second one.
            if (a->id > b->id) {
                std::swap(a, b);
                std::swap(point.onA, point.onB);
                point.normalOnB = -point.normalOnB;
            }
            touches.push_back({PairKey{a->id, b->id, trigger}, a, b, {point}});
        }
    }
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // One entry per pair, with all of its points.
    std::vector<Touch> merged;
    // Equal keys are neighbours after the sort, so comparing with the last merged entry is enough.
    for (Touch& t : touches) {
        if (!merged.empty() && merged.back().key == t.key) {
            merged.back().points.push_back(t.points.front());
        } else {
            merged.push_back(std::move(t));
        }
    }
    std::vector<PairKey> keys;
    keys.reserve(merged.size());
    for (const Touch& t : merged) keys.push_back(t.key);
    std::vector<PairKey> ended, started;
    tracker_.Advance(std::move(keys), ended, started);

    for (const PairKey& k : ended) {
        auto ia = byId_.find(k.a);
        auto ib = byId_.find(k.b);
        // A collider removed since the last step has no record to report from, so its pair ends
        // without an event.
        if (ia == byId_.end() || ib == byId_.end()) continue;
        const ColliderState& a = *ia->second;
        const ColliderState& b = *ib->second;
        ContactEvent e;
        e.kind = k.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
        e.a = a.owner;
        e.b = b.owner;
        e.bodyA = BodyOf(a);
        e.bodyB = BodyOf(b);
        e.velocityA = VelocityOf(a, false);
        e.velocityB = VelocityOf(b, false);
        events.push_back(std::move(e));
    }
    // Walks merged and started side by side, which needs both in ascending key order. Each started
    // key has its entry further on in merged, so the iterator never goes back.
    auto it = merged.begin();
    for (const PairKey& k : started) {
        while (it != merged.end() && it->key < k) ++it;
        if (it == merged.end()) break;
        Touch& t = *it;
        ContactEvent e;
        e.kind = k.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
        e.a = t.a->owner;
        e.b = t.b->owner;
        e.bodyA = BodyOf(*t.a);
        e.bodyB = BodyOf(*t.b);
        e.velocityA = VelocityOf(*t.a, true);
        e.velocityB = VelocityOf(*t.b, true);
        // Trigger events carry no points. Moving them out is fine because each entry is used for
        // one event at most.
        if (!k.trigger) e.points = std::move(t.points);
        events.push_back(std::move(e));
    }
}

}  // namespace engine::physics_detail
