#pragma once
// ObjectStorage: engine objects (scene objects, components, assets) kept under string keys, so
// they outlive scene changes and can be found by name from anywhere. A plain list in insertion
// order, searched from the front: keys may repeat and the first entry with a key wins. Keys
// compare ordinally (byte for byte, case-sensitive). Nothing is cleaned up behind the caller's
// back: an entry whose object was destroyed elsewhere stays until it is removed by key.
// Main thread only. No authored fields.
#include <string>
#include <vector>

#include "Voltrik/Managers/Manager.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace Voltrik::Managers {

class ObjectStorage : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.ObjectStorage";

    struct Item {
        std::string key;
        engine::Ref<engine::Object> val;
    };

    // Every entry, in the order it was added.
    std::vector<Item> storage;

    // Keeps `obj` across scene unloads (its root object moves to the persistent scene), then
    // appends the entry; an earlier entry with the same key stays in front of it.
    void Add(const std::string& name, engine::Object* obj);

    // The object of the first entry keyed `name`; null when there is none, or when its object no
    // longer exists.
    engine::Object* Get(const std::string& name) const;

    // `obj` receives the first matching entry's reference (reset when nothing matches), which is
    // set but dead when the object was destroyed. True only when the object is alive.
    bool TryGet(const std::string& name, engine::Ref<engine::Object>& obj) const;

    // As TryGet, with the object as a T. Throws engine::InvalidCast when the object is alive and
    // not a T; a dead reference gives false (its type can no longer be checked).
    template <class T>
    bool TryGet(const std::string& name, engine::Ref<T>& obj) const;

    // `item` receives a copy of the first matching entry (a default Item when nothing matches).
    // True when an entry matches, whether or not its object is still alive.
    bool TryGetItem(const std::string& name, Item& item) const;

    // Removes the first matching entry and destroys its object (at the end of the frame, as
    // engine::Object::Destroy does). Nothing happens when no entry matches.
    void Remove(const std::string& name);

private:
    std::vector<Item>::const_iterator FindEntry(const std::string& name) const;
    const Item* Find(const std::string& name) const;
};

template <class T>
bool ObjectStorage::TryGet(const std::string& name, engine::Ref<T>& obj) const {
    const Item* item = Find(name);
    if (!item) {
        obj.Reset();
        return false;
    }
    engine::Object* found = item->val.Get();
    if (!found) {
        obj = engine::Ref<T>::FromHandle(item->val.Handle());
        return false;
    }
    T* typed = dynamic_cast<T*>(found);
    if (!typed)
        throw engine::InvalidCast("[ObjectStorage] \"" + name + "\" holds " + engine::TypeRegistry::NameOf(typeid(*found)) +
                                  " \"" + found->GetName() + "\", which is not " + engine::TypeRegistry::NameOf(typeid(T)));
    obj = typed;
    return true;
}

}  // namespace Voltrik::Managers
