#pragma once
// BgSzType: how a block sizes its background image over its rectangle.
// Stored and sent to the "UI/Block" shader as 32-bit integers.
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Tessaro::Tessaro1 {

enum class BgSzType : std::int32_t {
    Stretch = 0,
    Cover = 1,
    Contain = 2,
};

inline std::span<const engine::EnumEntry> EnumEntries(BgSzType) {
    static constexpr engine::EnumEntry entries[] = {{"Stretch", 0}, {"Cover", 1}, {"Contain", 2}};
    return entries;
}

}  // namespace Tessaro::Tessaro1
