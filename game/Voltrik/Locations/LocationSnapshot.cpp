/*
 * Folds the grid size and the cell names in walk order into one 64-bit value for comparing
 * layouts.
 */
#include "Voltrik/Locations/LocationSnapshot.h"

namespace Voltrik::Locations {

std::uint64_t LocationSnapshot::Hash() const {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const auto v = static_cast<std::uint32_t>(size[axis]);
        // Lowest byte first by shifting, so the hash does not depend on the machine's byte order.
        for (int b = 0; b < 4; ++b) mix(static_cast<unsigned char>(v >> (8 * b)));
    }
    for (const std::string& name : cells) {
        for (char c : name) mix(static_cast<unsigned char>(c));
        mix(0);  // keeps "ab" + "c" apart from "a" + "bc"
    }
    return h;
}

}  // namespace Voltrik::Locations
