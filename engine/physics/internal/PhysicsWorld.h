#pragma once
// PhysicsWorld: the Bullet world behind Physics, Rigidbody and the colliders. Internal to the
// physics module. One instance, made on first use and dropped by Physics::Reset.
//
// Membership changes (a collider or body enabled, disabled, reshaped) are recorded at once and
// worked into Bullet by Flush, which every sync runs first; nothing game-side is ever called from
// here except through DispatchContactEvents after a step.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/Bullet.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/ContactEvent.h"
#include "engine/physics/internal/ContactTracker.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::physics_detail {

// What a Bullet collision object stands for (its user index; the user pointer is the state).
enum ObjectKind : int { KindNone = 0, KindBody = 1, KindCollider = 2 };

class PhysicsWorld {
public:
    // The world, or null when nothing has needed one since the last reset.
    static PhysicsWorld* Instance();
    static PhysicsWorld& Get();
    static void Destroy();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- membership ----
    void AddCollider(ColliderState& c);
    void RemoveCollider(ColliderState& c);
    // The collider's shape or trigger flag changed.
    void ColliderChanged(ColliderState& c);
    // The collider is being destroyed: forget its ignore entries.
    void ForgetCollider(ColliderState& c);
    void AddBody(BodyState& b);
    void RemoveBody(BodyState& b);
    // Mass, drag, gravity or constraints changed: applied in place.
    void ApplyBodySettings(BodyState& b);
    // Kinematic flag or centre of mass changed: the body is rebuilt.
    void RebuildLater(BodyState& b);
    // Pushes the body's recorded pose into Bullet as a teleport.
    void Teleport(BodyState& b);
    // The Bullet transform of a body whose object has `pose`.
    btTransform BodyTransform(const BodyState& b, const Pose& pose) const;
    // Pose of the body's object from its Bullet transform.
    Pose ObjectPose(const BodyState& b) const;

    // ---- sync and step ----
    // Works in pending membership changes and Transform changes made by code. `beforeStep` also
    // drops dying objects, applies kinematic targets and records pre-step velocities.
    void Sync(bool beforeStep);
    // One full step; returns the contact events for DispatchContactEvents.
    std::vector<ContactEvent> Step(float dt);

    // ---- queries ----
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit& hit);
    int OverlapSphere(const glm::vec3& position, float radius, std::span<Collider*> results, int layerMask,
                      QueryTriggerInteraction triggers);
    // Whether a query on `layerMask` may report `c`.
    bool Reportable(const ColliderState& c, int layerMask, bool hitTriggers) const;
    // The collider a Bullet object and shape index stand for, or null.
    static ColliderState* Resolve(const btCollisionObject* object, int shapeIndex);

    // ---- filtering ----
    void SetIgnore(ColliderState& a, ColliderState& b, bool ignore);
    bool IsIgnored(std::uint64_t a, std::uint64_t b) const;
    void SetLayerIgnore(int layer1, int layer2, bool ignore);
    bool IsLayerIgnored(int layer1, int layer2) const;
    // Whether a contact between the two must be thrown away (ignore lists, layer matrix).
    bool Suppressed(const ColliderState& a, const ColliderState& b) const;
    bool HasSuppression() const { return !ignoredPairs_.empty() || layerIgnores_ != 0; }

    // World bounds of a registered collider's shape; false when it is not in the world.
    bool ShapeBounds(const ColliderState& c, btVector3& min, btVector3& max) const;

private:
    class Dynamics;
    struct BroadphaseFilter;

    void Flush();
    void MarkAssign(ColliderState& c);
    void Place(ColliderState& c);
    void Detach(ColliderState& c);
    void RebuildBody(BodyState& b);
    void RemoveFromWorld(BodyState& b);
    void ApplyMassProps(BodyState& b);
    void UpdateStandalonePose(ColliderState& c);
    void SyncCollider(ColliderState& c);
    void UpdateCompoundChild(ColliderState& c);
    btTransform ChildTransform(const ColliderState& c) const;
    void SyncBody(BodyState& b);
    void DropDying();
    void WriteBack();
    // Continuous collision detection around Bullet's integration: the fast bodies' positions
    // before it, then each one swept from there and stopped at its first impact.
    void RecordSweepStarts();
    void SweepFastBodies();
    void CollectContacts(std::vector<ContactEvent>& events);
    void FilterManifolds();
    // Builds the shape when missing, dirty or made for another scale; false when there is none.
    bool EnsureShape(ColliderState& c, const glm::vec3& scale);
    btTransform StandaloneTransform(const ColliderState& c) const;
    static BodyState* FindBody(const Collider& collider);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BroadphaseFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;  // a Dynamics
    btEmptyShape emptyShape_;
    glm::vec3 appliedGravity_{0.0f};

    std::vector<ColliderState*> colliders_;
    std::vector<BodyState*> bodies_;
    // What the last full scan saw: a query-time sync skips the scan while neither changed.
    std::uint64_t scannedTransformCount_ = ~std::uint64_t{0};
    std::uint64_t scannedMeshVersion_ = ~std::uint64_t{0};
    std::vector<ColliderState*> pendingColliders_;
    std::vector<BodyState*> pendingBodies_;
    std::unordered_map<std::uint64_t, ColliderState*> byId_;

    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs_;  // (smaller id, larger id)
    std::array<std::uint32_t, 32> layerMatrix_{};      // bit j of row i: layers i and j pass through
    int layerIgnores_ = 0;

    struct SweepStart {
        BodyState* body;
        btVector3 origin;
    };
    std::vector<SweepStart> sweepStarts_;

    ContactTracker tracker_;
    friend class Dynamics;
};

}  // namespace engine::physics_detail
