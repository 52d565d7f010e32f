#pragma once
// GradientResolution: the height in texels of a gradient lookup texture. Stored and sent to the
// shaders as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro {

enum class GradientResolution : std::int32_t {
    K16 = 16,
    K32 = 32,
    K64 = 64,
    K128 = 128,
    K256 = 256,
    K512 = 512,
};

inline std::span<const engine::EnumEntry> EnumEntries(GradientResolution) {
    static constexpr engine::EnumEntry entries[] = {{"K16", 16}, {"K32", 32}, {"K64", 64}, {"K128", 128}, {"K256", 256}, {"K512", 512}};
    return entries;
}

}  // namespace Tessaro
