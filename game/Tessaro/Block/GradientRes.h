#pragma once
// GradientRes: the height in texels of a block's gradient lookup texture.
// Stored and sent to the "UI/Block" shader as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro::Tessaro1 {

enum class GradientRes : std::int32_t {
    k16 = 16,
    k32 = 32,
    k64 = 64,
    k128 = 128,
    k256 = 256,
    k512 = 512,
};

inline std::span<const engine::EnumEntry> EnumEntries(GradientRes) {
    static constexpr engine::EnumEntry entries[] = {{"k16", 16}, {"k32", 32}, {"k64", 64}, {"k128", 128}, {"k256", 256}, {"k512", 512}};
    return entries;
}

}  // namespace Tessaro::Tessaro1
