#pragma once
// ObjectLifetime: the destroy queue. Destroy marks an object and queues it; the main loop calls
// FlushDestroyed once, last in the frame, which runs OnDisable / OnDestroy and frees the objects.
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class ObjectLifetime {
public:
    static void MarkForDestroy(Object* obj);
    // Runs the end-of-frame destruction of everything marked so far (and of what their
    // OnDestroy handlers mark in turn).
    static void FlushDestroyed();
    static void DestroyNow(Object* obj);
    static void KeepAcrossLoads(Object* obj);
    static std::size_t PendingCount();

private:
    static void DestroyGameObject(class GameObject* go);
    static void DestroyComponent(class Component* c);
};

}  // namespace engine
