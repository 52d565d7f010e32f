#pragma once
// ImageSizingType: how the layered blocks size a background image over their rectangle.
// Stored and sent to the shaders as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro {

enum class ImageSizingType : std::int32_t {
    Manual = 0,
    Stretch = 1,
    Cover = 2,
    Contain = 3,
};

inline std::span<const engine::EnumEntry> EnumEntries(ImageSizingType) {
    static constexpr engine::EnumEntry entries[] = {{"Manual", 0}, {"Stretch", 1}, {"Cover", 2}, {"Contain", 3}};
    return entries;
}

}  // namespace Tessaro
