#pragma once
// GpuCache: the slot in which a CPU-side object (a Mesh) keeps what the renderer made for it (its
// GPU buffers). The geometry layer only holds the slot; the renderer decides what goes in.
//
// A copy starts empty and an assignment keeps the target's own contents, so a copied object gets
// buffers of its own and the owner's defaulted copy operations are right. Moving moves the
// contents along.
#include <cassert>
#include <memory>

namespace engine {

class GpuCache {
public:
    GpuCache() = default;
    GpuCache(const GpuCache&) noexcept {}
    GpuCache& operator=(const GpuCache&) noexcept { return *this; }
    GpuCache(GpuCache&&) noexcept = default;
    GpuCache& operator=(GpuCache&&) noexcept = default;
    ~GpuCache() = default;

    // The cached T, default-constructed on first request. Every request on one cache names the
    // same T.
    template <class T>
    T& Get() {
        if (!entry_) entry_ = Entry(new T(), &Delete<T>);
        assert(entry_.get_deleter() == &Delete<T> && "GpuCache::Get: one cache holds one type; ask for the type it was made with");
        return *static_cast<T*>(entry_.get());
    }

    bool empty() const { return entry_ == nullptr; }

private:
    using Deleter = void (*)(void*);
    using Entry = std::unique_ptr<void, Deleter>;

    template <class T>
    static void Delete(void* p) {
        delete static_cast<T*>(p);
    }

    Entry entry_{nullptr, nullptr};
};

}  // namespace engine
