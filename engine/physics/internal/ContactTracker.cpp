/*
 * Keeps the touching pairs as a sorted vector and compares it with the next step's by linear set
 * differences. Erasing preserves the order those need.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace engine::physics_detail {

void ContactTracker::Advance(std::vector<PairKey> current, std::vector<PairKey>& ended, std::vector<PairKey>& started) {
    ended.clear();
    started.clear();
    // With (1,2) and (1,3) touching before and (1,3) and (2,4) now, (1,2) ended and (2,4) started.
    std::set_difference(touching_.begin(), touching_.end(), current.begin(), current.end(), std::back_inserter(ended));
    std::set_difference(current.begin(), current.end(), touching_.begin(), touching_.end(), std::back_inserter(started));
    touching_ = std::move(current);
}

void ContactTracker::Forget(std::uint64_t colliderId) {
    std::erase_if(touching_, [colliderId](const PairKey& k) { return k.a == colliderId || k.b == colliderId; });
}

void ContactTracker::ForgetPair(std::uint64_t idA, std::uint64_t idB) {
    // Keys store the smaller id first, so callers may pass either order.
    if (idA > idB) std::swap(idA, idB);
    std::erase_if(touching_, [idA, idB](const PairKey& k) { return k.a == idA && k.b == idB; });
}

}  // namespace engine::physics_detail
