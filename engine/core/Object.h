#pragma once
// Object: base of everything a Ref<T> can point at (scene objects, components, data assets).
// Every live Object has a slot in the object table; its handle (slot index + generation) is what
// Ref<T> stores, so a reference reads as null once the object is gone, without dangling.
//
// Ownership is a tree, never shared: a Scene owns its root GameObjects, a GameObject owns its
// components and its child GameObjects, the template and asset caches own what they loaded.
// Nobody else deletes an Object; game code calls Destroy, which only marks it, and the main loop
// flushes the marks at the end of the frame.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;       // 0: no object
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ObjectHandle Handle() const { return handle_; }
    // Unique for the life of the process; never reused.
    std::uint64_t GetInstanceId() const { return instanceId_; }

    // True once Destroy was called; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Marks `obj` (a GameObject, a component or a data asset) for destruction at the end of the
    // frame. Destroying a GameObject destroys its components and children. From the mark on, the
    // marked components and every component of the marked objects (and below them) get no more
    // Start, Update or FixedUpdate; OnDisable and OnDestroy follow in the flush. Null is ignored.
    static void Destroy(Object* obj);
    // Destroys now. Only for tools and tests; inside a frame use Destroy.
    static void DestroyImmediate(Object* obj);
    // Keeps a GameObject (its root, in fact) alive across scene unloads by moving its root into
    // the persistent scene. For a component, its object is kept.
    static void DontDestroyOnLoad(Object* obj);

    // The live object behind a handle, or null. Used by Ref<T>.
    static Object* Resolve(ObjectHandle handle);
    // Number of live objects (leak checks in tests).
    static std::size_t LiveCount();

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class ObjectLifetime;
    std::string name_;
    ObjectHandle handle_;
    std::uint64_t instanceId_ = 0;
    bool destroyPending_ = false;
};

}  // namespace engine
