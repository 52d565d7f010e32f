#pragma once
// BlockLayerType: the kinds of layer a Block2 draws, also the type code in a packed layer's
// first value. Stored as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro::Tessaro2 {

enum class BlockLayerType : std::int32_t {
    SolidColor = 0,
    GradientColor = 1,
    Image = 2,
    Border = 3,
    GradientBorder = 4,
    Shadow = 5,
};

inline std::span<const engine::EnumEntry> EnumEntries(BlockLayerType) {
    static constexpr engine::EnumEntry entries[] = {{"SolidColor", 0}, {"GradientColor", 1}, {"Image", 2},
                                                    {"Border", 3},     {"GradientBorder", 4}, {"Shadow", 5}};
    return entries;
}

}  // namespace Tessaro::Tessaro2
