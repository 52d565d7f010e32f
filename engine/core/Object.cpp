#include "engine/core/Object.h"

#include <vector>

#include "engine/core/ObjectLifetime.h"

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 is never used, so a zero handle always means "no object".
// The tables are never destroyed: a process that ends through exit() from inside a frame (Xlib
// does so when the display goes away) destroys statics that still own objects, in any order, and
// those objects give their slots back on the way out.
std::vector<Slot>& slots() {
    static auto* s = new std::vector<Slot>(1);
    return *s;
}
std::vector<std::uint32_t>& freeSlots() {
    static auto* f = new std::vector<std::uint32_t>();
    return *f;
}
std::size_t liveCount = 0;
std::uint64_t nextInstanceId = 0;

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++nextInstanceId) {
    auto& s = slots();
    std::uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    Slot& slot = s[index];
    ++slot.generation;
    slot.object = this;
    handle_ = {index, slot.generation};
    ++liveCount;
}

Object::~Object() {
    Slot& slot = slots()[handle_.index];
    slot.object = nullptr;
    ++slot.generation;  // every old handle to this slot now reads as dead
    freeSlots().push_back(handle_.index);
    --liveCount;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    const auto& s = slots();
    if (handle.index >= s.size()) return nullptr;
    const Slot& slot = s[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return liveCount; }

void Object::Destroy(Object* obj) { ObjectLifetime::MarkForDestroy(obj); }
void Object::DestroyImmediate(Object* obj) { ObjectLifetime::DestroyNow(obj); }
void Object::DontDestroyOnLoad(Object* obj) { ObjectLifetime::KeepAcrossLoads(obj); }

}  // namespace engine
