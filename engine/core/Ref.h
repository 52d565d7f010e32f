#pragma once
// Ref<T>: the weak handle for every reference from one object to another. It never dangles:
// once the object is destroyed, Get() returns null. A Ref remembers whether it was ever set, so
// "the dead reference" (set, object gone) stays distinguishable from "never set" (IsSet()).
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* obj) : handle_(obj ? obj->Handle() : ObjectHandle{}) {}

    // True when the reference was set to an object, even if that object has been destroyed.
    bool IsSet() const { return handle_.index != 0; }
    // True when the reference was set and its object no longer exists.
    bool IsDead() const { return IsSet() && Object::Resolve(handle_) == nullptr; }
    Object* GetObject() const { return Object::Resolve(handle_); }
    ObjectHandle Handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Same target (also when both are dead references to the same object, or both unset).
    bool operator==(const RefBase& other) const { return handle_ == other.handle_; }

protected:
    void SetObject(const Object* obj) { handle_ = obj ? obj->Handle() : ObjectHandle{}; }
    ObjectHandle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : RefBase(obj) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Get()) { handle_ = other.Handle(); }

    // The object, or null when unset or destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Alive: set and the object still exists.
    explicit operator bool() const { return Get() != nullptr; }

    Ref& operator=(T* obj) {
        SetObject(obj);
        return *this;
    }

    // The referenced object as U, or null when it is not a U (or gone).
    template <class U>
    U* As() const { return dynamic_cast<U*>(static_cast<Object*>(Get())); }

    // Rebinds from an untyped handle; the caller has checked the type.
    static Ref FromHandle(ObjectHandle handle) {
        Ref r;
        r.handle_ = handle;
        return r;
    }
};

}  // namespace engine
