/*
 * Turns the contact events collected after a step into callbacks on components. Each event is sent
 * once from A's view and once from B's, with the velocity, normal and collider roles swapped to
 * suit the receiver. Callbacks may destroy objects or throw, so receivers are gathered as Refs
 * before the first call, resolved again at their turn, and called behind an exception barrier.
 */
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ContactEvent.h"
#include "engine/physics/internal/Liveness.h"

namespace engine {

// Component's physics callbacks are protected; the contact dispatch is their only caller.
struct PhysicsCallbackAccess {
    static void TriggerEnter(Component* c, Collider& other) { c->OnTriggerEnter(other); }
    static void TriggerExit(Component* c, Collider& other) { c->OnTriggerExit(other); }
    static void CollisionEnter(Component* c, const Collision& collision) { c->OnCollisionEnter(collision); }
    static void CollisionExit(Component* c, const Collision& collision) { c->OnCollisionExit(collision); }
};

namespace physics_detail {

namespace {

// Keeps a throwing callback from ending the loop, so later receivers and events are still served.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Write(LogType::Exception, "Unknown exception in a physics callback");
    }
}

// Returns a snapshot, so components added or removed by a callback do not disturb the iteration.
// The object comparison keeps a body on the collider's own object from being listed twice.
std::vector<Ref<Component>> Receivers(const Collider& self, const Rigidbody* body) {
    std::vector<Ref<Component>> out;
    for (Component* c : self.gameObject()->GetAllComponents()) out.emplace_back(c);
    if (body && body->gameObject() != self.gameObject())
        for (Component* c : body->gameObject()->GetAllComponents()) out.emplace_back(c);
    return out;
}

// Builds the event as the receiving side sees it: `self` belongs to the receiver and `other` is
// what it touched.
Collision MakeCollision(const ContactEvent& e, bool sideA, Collider* self, Collider* other) {
    Collision collision;
    collision.collider = other;
    // Null when the other side has no body or its body has been freed; the collider's own object
    // then stands in.
    collision.rigidbody = (sideA ? e.bodyB : e.bodyA).Get();
    collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject() : other->gameObject();
    collision.transform = collision.gameObject->transform();
    // The other side's velocity minus the receiver's: with A at (1, 0, 0) and B at (-2, 0, 0), A
    // gets (-3, 0, 0) and B gets (3, 0, 0).
    collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    collision.contacts.reserve(e.points.size());
    for (const TouchPoint& p : e.points) {
        ContactPoint cp;
        cp.point = (p.onA + p.onB) * 0.5f;
        // Stored normals point from B toward A, so flipping them for B makes the normal point
        // toward the receiver on both sides.
        cp.normal = sideA ? p.normalOnB : -p.normalOnB;
        cp.separation = p.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        collision.contacts.push_back(cp);
    }
    return collision;
}

void SendSide(const ContactEvent& e, bool sideA) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other) return;
    // This raw pointer is used only to gather the receivers, before any callback can free the
    // body.
    const Rigidbody* body = (sideA ? e.bodyA : e.bodyB).Get();
    for (const Ref<Component>& ref : Receivers(*self, body)) {
        // A callback may have freed either collider outright (DestroyImmediate), so everything is
        // looked up again for each receiver.
        self = selfRef.Get();
        other = otherRef.Get();
        if (!self || !other) return;
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || IsDying(*c)) continue;
        switch (e.kind) {
            case ContactEvent::Kind::TriggerEnter: Guarded([&] { PhysicsCallbackAccess::TriggerEnter(c, *other); }); break;
            case ContactEvent::Kind::TriggerExit: Guarded([&] { PhysicsCallbackAccess::TriggerExit(c, *other); }); break;
            case ContactEvent::Kind::CollisionEnter: {
                const Collision data = MakeCollision(e, sideA, self, other);
                Guarded([&] { PhysicsCallbackAccess::CollisionEnter(c, data); });
                break;
            }
            case ContactEvent::Kind::CollisionExit: {
                const Collision data = MakeCollision(e, sideA, self, other);
                Guarded([&] { PhysicsCallbackAccess::CollisionExit(c, data); });
                break;
            }
        }
    }
}

}  // namespace

void DispatchContactEvents(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        SendSide(e, true);
        SendSide(e, false);
    }
}

}  // namespace physics_detail
}  // namespace engine
