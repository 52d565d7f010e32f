#pragma once
// GradientColorType: the gradient forms of the layered blocks, as the block shaders number them.
// Stored and sent to the shaders as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro {

enum class GradientColorType : std::int32_t {
    Linear = 0,
    Radial = 1,
    Diamond = 2,
    Angular = 3,
};

inline std::span<const engine::EnumEntry> EnumEntries(GradientColorType) {
    static constexpr engine::EnumEntry entries[] = {{"Linear", 0}, {"Radial", 1}, {"Diamond", 2}, {"Angular", 3}};
    return entries;
}

}  // namespace Tessaro
