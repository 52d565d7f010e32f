/*
 * Lookups by key share one front-to-back search, so reads and removal agree on which of several
 * entries with the same key is meant. A missing entry and an entry whose object is gone are
 * different cases, and only TryGetItem reports the second as found.
 */
#include "Voltrik/Managers/ObjectStorage.h"

#include <algorithm>

namespace Voltrik::Managers {

void ObjectStorage::Add(const std::string& name, engine::Object* obj) {
    engine::Object::DontDestroyOnLoad(obj);
    storage.push_back(Item{name, engine::Ref<engine::Object>(obj)});
}

std::vector<ObjectStorage::Item>::const_iterator ObjectStorage::FindEntry(const std::string& name) const {
    return std::find_if(storage.begin(), storage.end(), [&name](const Item& item) { return item.key == name; });
}

const ObjectStorage::Item* ObjectStorage::Find(const std::string& name) const {
    const auto it = FindEntry(name);
    // Points into the vector, so it is valid only until the next Add or Remove.
    return it == storage.end() ? nullptr : &*it;
}

engine::Object* ObjectStorage::Get(const std::string& name) const {
    const Item* item = Find(name);
    return item ? item->val.Get() : nullptr;
}

bool ObjectStorage::TryGet(const std::string& name, engine::Ref<engine::Object>& obj) const {
    const Item* item = Find(name);
    if (!item) {
        obj.Reset();
        return false;
    }
    obj = item->val;
    return static_cast<bool>(obj);
}

bool ObjectStorage::TryGetItem(const std::string& name, Item& item) const {
    const Item* found = Find(name);
    item = found ? *found : Item{};
    return found != nullptr;
}

void ObjectStorage::Remove(const std::string& name) {
    const auto it = FindEntry(name);
    if (it == storage.end()) return;
    // The reference is copied out first because erase invalidates the iterator, and the entry has
    // left the list before Destroy is called.
    const engine::Ref<engine::Object> removed = it->val;
    storage.erase(it);
    engine::Object::Destroy(removed.Get());
}

}  // namespace Voltrik::Managers
