#pragma once
// VersionStamp<Kind>: a change number for caches to compare against, unique across every object
// of one kind (Kind is any tag type, usually the owning class), so a cache keyed by the number
// never confuses two objects that changed the same number of times.
//
// A fresh stamp reads 0 until its first Touch. A copy is a new object to every cache: copying or
// copy-assigning takes a fresh number, so the owner's defaulted copy operations are right. A move
// hands the number over and gives the source a fresh one, since the source's contents changed.
#include <atomic>
#include <cstdint>

namespace engine {

template <class Kind>
class VersionStamp {
public:
    VersionStamp() = default;
    VersionStamp(const VersionStamp&) noexcept { Touch(); }
    VersionStamp& operator=(const VersionStamp&) noexcept {
        Touch();
        return *this;
    }
    VersionStamp(VersionStamp&& other) noexcept : value_(other.value_) { other.Touch(); }
    VersionStamp& operator=(VersionStamp&& other) noexcept {
        if (this != &other) {
            value_ = other.value_;
            other.Touch();
        }
        return *this;
    }
    ~VersionStamp() = default;

    void Touch() { value_ = next_.fetch_add(1, std::memory_order_relaxed); }
    std::uint64_t value() const { return value_; }
    // Above every number handed out so far to this kind.
    static std::uint64_t Latest() { return next_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> next_{1};
    std::uint64_t value_ = 0;
};

}  // namespace engine
