#pragma once
// GradientType: the gradient forms of a block (None draws no gradient).
// Stored and sent to the "UI/Block" shader as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro::Tessaro1 {

enum class GradientType : std::int32_t {
    None = 0,
    Linear = 1,
    Radial = 2,
    Diamond = 3,
    Angular = 4,
};

inline std::span<const engine::EnumEntry> EnumEntries(GradientType) {
    static constexpr engine::EnumEntry entries[] = {{"None", 0}, {"Linear", 1}, {"Radial", 2}, {"Diamond", 3}, {"Angular", 4}};
    return entries;
}

}  // namespace Tessaro::Tessaro1
