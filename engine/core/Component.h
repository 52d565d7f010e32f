#pragma once
// Component: a piece of behaviour or data attached to a GameObject, which owns it.
//
// Lifecycle, called by the engine only while the object is in a loaded scene (never on
// templates): Awake when the object is first active in the hierarchy (or the component is added
// to an active object); OnEnable each time it becomes active and enabled, OnDisable when that ends;
// Start once, before its first Update, in the frame after it was first enabled (or the same frame
// when enabled before the frame's start phase); Update once per frame; FixedUpdate once per physics
// step; OnApplicationPause / OnApplicationQuit from the platform; OnDestroy when it is destroyed,
// if Awake ran. An exception thrown from any of these is logged and the frame goes on.
//
// Physics callbacks, sent after each physics step (see engine/physics/Physics.h) to every active,
// enabled component on a collider's object and on the object of the collider's body:
// OnTriggerEnter / OnTriggerExit when a trigger pair starts or stops overlapping, OnCollisionEnter /
// OnCollisionExit when a solid pair starts or stops touching. The arguments describe the other side
// and are valid during the call only.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
public:
    static constexpr const char* ClassName = "Engine.Component";

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lists the authored fields (see FieldVisitor). Subclasses call their base first.
    virtual void Reflect(FieldVisitor& visitor);

    // The registered full class name (written with dots), or the C++ name when unregistered.
    std::string GetClassName() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend struct LifecycleAccess;
    friend struct PhysicsCallbackAccess;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool inUpdateList_ = false;
    bool destroyCalled_ = false;
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
public:
    static constexpr const char* ClassName = "Engine.Behaviour";

    bool IsEnabledSelf() const override { return enabled_; }
    bool enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable at once when the object is active in a loaded scene.
    void SetEnabled(bool enabled);

private:
    bool enabled_ = true;
};

}  // namespace engine
