/*
 * Forwards the static physics API to the single PhysicsWorld. Queries use Instance() and treat a
 * missing world as an empty one, while calls that must record a setting use Get(). Simulate first
 * completes the world's step, then dispatches the contact events it returned. The public settings
 * are plain statics that outlive the world until Reset restores them.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ContactEvent.h"
#include "engine/physics/internal/MeshShapeData.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;

// Reset repeats these four defaults, so change both places together.
glm::vec3 Physics::gravity{0.0f, -9.81f, 0.0f};
bool Physics::queriesHitTriggers = true;
bool Physics::autoSyncTransforms = true;
bool Physics::queriesHitBackfaces = false;

namespace {

// Checked before the world is touched, so a bad layer throws even when no world exists; what names
// the calling function in the message.
void CheckLayer(int layer, const char* what) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRange(std::string("[Physics] ") + what + ": layer " + std::to_string(layer) +
                                 " does not exist; layers are 0 to 31");
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // The hit details are filled in and discarded; only the yes or no is returned.
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(glm::vec3 position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) {
        // Clears the whole span, so a caller's reused buffer shows no colliders from an earlier
        // query.
        std::fill(results.begin(), results.end(), nullptr);
        return 0;
    }
    return world->OverlapSphere(position, radius, results, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b)
        throw InvalidOperation("[Physics] IgnoreCollision needs two colliders, but one of them is null; check the "
                               "references before the call");
    // A collider paired with itself is accepted quietly and records nothing.
    if (a == b) return;
    PhysicsWorld::Get().SetIgnore(*a->state_, *b->state_, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world || !a || !b) return false;
    // Pairs are looked up by instance id, so the collider states are not needed here.
    return world->IsIgnored(a->GetInstanceId(), b->GetInstanceId());
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1, "IgnoreLayerCollision");
    CheckLayer(layer2, "IgnoreLayerCollision");
    PhysicsWorld::Get().SetLayerIgnore(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1, "GetIgnoreLayerCollision");
    CheckLayer(layer2, "GetIgnoreLayerCollision");
    PhysicsWorld* world = PhysicsWorld::Instance();
    return world && world->IsLayerIgnored(layer1, layer2);
}

void Physics::SyncTransforms() {
    // This runs whatever autoSyncTransforms says; that flag governs only the automatic syncs.
    if (PhysicsWorld* world = PhysicsWorld::Instance()) world->Sync(false);
}

void Physics::Simulate(float step) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(step > 0.0f)) return;
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world) return;
    // The events are held in a list local to this call, so the step has returned before the first
    // callback runs.
    const std::vector<physics_detail::ContactEvent> events = world->Step(step);
    physics_detail::DispatchContactEvents(events);
}

void Physics::Reset() {
    // From here Instance() users see no world: ray casts miss and overlaps return 0.
    PhysicsWorld::Destroy();
    physics_detail::MeshShapeData::ClearCache();
    gravity = glm::vec3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = true;
    autoSyncTransforms = true;
    queriesHitBackfaces = false;
}

}  // namespace engine
