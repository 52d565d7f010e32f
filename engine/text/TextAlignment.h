#pragma once
// TextAlignment: where each line of a text block sits horizontally within the block.
#include <array>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

inline std::span<const EnumEntry> EnumEntries(TextAlignment) {
    static constexpr std::array<EnumEntry, 3> entries{{{"Left", 0}, {"Center", 1}, {"Right", 2}}};
    return entries;
}

}  // namespace engine
