#pragma once
// Physics: the world's settings and queries, and the step the main loop runs after each
// FixedUpdate. Main thread only.
//
// Scene state reaches the physics world by itself: colliders and bodies join when they become
// active and enabled and leave at once when disabled, deactivated or destroyed (a destroyed one
// is invisible to queries from the Destroy call on). Transform changes made by code are pushed
// in before every step and, while autoSyncTransforms is true, before every query; dynamic bodies'
// poses are written back to their transforms after every step.
//
// Contact and trigger callbacks (Component::OnCollisionEnter and relatives) are sent after each
// step, never from inside the solver; see Simulate.
#include <limits>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Acceleration of every body that uses gravity; read at each step.
    static glm::vec3 gravity;
    // Whether queries report trigger colliders when they pass QueryTriggerInteraction::UseGlobal.
    static bool queriesHitTriggers;
    // Whether each query first pushes Transform changes into the world. The check visits every
    // collider and body (tens of microseconds for a thousand); switch it off around a burst of
    // queries during which nothing moves, or for good, and call SyncTransforms after moving
    // colliders by code.
    static bool autoSyncTransforms;
    // Whether ray casts hit mesh triangles from behind (a triangle's front is the side its
    // clockwise winding faces, as in Mesh).
    static bool queriesHitBackfaces;

    // ---- ray casts ----
    // The closest hit along the ray within maxDistance on the layers of `layerMask`. A collider
    // that contains the ray's origin is not hit from inside. Returns false (and leaves `hit`
    // alone) on a miss, for a zero direction and for a maxDistance that is not positive.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- overlaps ----
    // Colliders on `layerMask` that touch or overlap the sphere, in the order the broadphase
    // returns them (stable for the same scene). Fills `results` from the front, drops whatever
    // does not fit, sets the unused entries to null and returns the number written. The
    // pointers are valid until the scene next changes (a step, a Destroy flush, a collider
    // switched off): hold Refs to keep them longer.
    static int OverlapSphereNonAlloc(glm::vec3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // ---- collision filtering ----
    // Makes the two colliders pass through each other and report nothing about each other (or
    // undoes that). Lasts until either collider is destroyed; a touching pair stops touching
    // without an exit callback. Throws InvalidOperation when either is null.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // The same for every collider on layer `layer1` against every one on `layer2`. Queries are
    // not affected. Throws ArgumentOutOfRange outside 0..31.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // ---- stepping ----
    // Pushes Transform changes made by code into the world now.
    static void SyncTransforms();
    // One step of `step` seconds: pushes Transform changes, integrates and solves, writes the
    // dynamic bodies' poses back to their transforms, then sends the trigger and collision
    // callbacks of the pairs that started or stopped touching in this step (exits first, then
    // enters; pairs in a fixed order, by the colliders' instance ids). MainLoop calls it after
    // every FixedUpdate; tests may call it directly. A step of 0 or less does nothing.
    //
    // A pair whose collider leaves the world (disabled, deactivated, destroyed, or one side
    // marked for destruction before the step) is dropped without an exit on either side. A
    // receiver destroyed or switched off during the dispatch gets no further callbacks, while
    // the events already produced for its partners are still delivered: the destroyed object
    // exists until the end of the frame.
    static void Simulate(float step);

    // Drops the whole world, ignore lists included, and restores the default settings. Colliders
    // and bodies still enabled stay out of the world until they are enabled again. MainLoop
    // calls it at shutdown, after every object is gone.
    static void Reset();
};

}  // namespace engine
