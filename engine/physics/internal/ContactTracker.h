#pragma once
// ContactTracker: the set of collider pairs that touched after the last step, and its difference
// with the next one. Pairs are ordered by the colliders' instance ids, so the events of a step
// come out in the same order on every run.
#include <compare>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

struct PairKey {
    std::uint64_t a = 0;  // the smaller instance id
    std::uint64_t b = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

class ContactTracker {
public:
    // Makes `current` (sorted, unique) the touching set; `ended` and `started` receive the pairs
    // that left and joined it, in order.
    void Advance(std::vector<PairKey> current, std::vector<PairKey>& ended, std::vector<PairKey>& started);
    // Drops the pairs of a collider, or one pair, without any event.
    void Forget(std::uint64_t colliderId);
    void ForgetPair(std::uint64_t idA, std::uint64_t idB);
    template <class Pred>
    void ForgetIf(Pred&& pred) {
        std::erase_if(touching_, pred);
    }
    void Clear() { touching_.clear(); }
    bool Empty() const { return touching_.empty(); }

private:
    std::vector<PairKey> touching_;
};

}  // namespace engine::physics_detail
