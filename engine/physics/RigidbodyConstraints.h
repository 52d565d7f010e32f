/*
 * Defines a bit set with one bit per frozen world axis, position axes in the low bits and rotation
 * axes above them. The operators work on the underlying int and return the enum type, so combined
 * masks keep their type. The reflection functions at the end give the same names and numbers as a
 * table and mark the type as combinable, so a flag added or renumbered must be changed in both
 * places.
 */
#pragma once
// Axes a Rigidbody may not move along or turn about, in world space. Flags combine with | and &.
// Frozen axes hold against gravity, forces, impulses, contacts and velocities set directly.
#include <array>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace engine {

// The last three are unions of the single flags: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14 + 112
// = 126.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
// Masking with FreezeAll keeps the complement within the defined bits: ~FreezePosition gives 126 -
// 14 = 112, which is FreezeRotation.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a | b; }
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) { return a = a & b; }
// True when every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) { return (value & flags) == flags; }

// The unnamed argument only selects the overload by type; its value is ignored. The table is
// static because the returned span does not own it.
inline std::span<const EnumEntry> EnumEntries(RigidbodyConstraints) {
    static constexpr std::array<EnumEntry, 10> entries{{{"None", 0},
                                                        {"FreezePositionX", 2},
                                                        {"FreezePositionY", 4},
                                                        {"FreezePositionZ", 8},
                                                        {"FreezeRotationX", 16},
                                                        {"FreezeRotationY", 32},
                                                        {"FreezeRotationZ", 64},
                                                        {"FreezePosition", 14},
                                                        {"FreezeRotation", 112},
                                                        {"FreezeAll", 126}}};
    return entries;
}
inline bool EnumIsFlags(RigidbodyConstraints) { return true; }

}  // namespace engine
