#pragma once
// VoxelTileRotations: how many variants of a tile the generator makes by turning it about the
// vertical axis (LocationGeneratorWfc::ProcessSamples).
#include <array>
#include <cstdint>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace Voltrik::Locations {

enum class VoxelTileRotations : std::int32_t {
    None = 0,  // the tile as authored only
    Two = 1,   // turned by 0 and by 90 degrees
    Four = 2,  // turned by 0, 90, 180 and 270 degrees
};

inline std::span<const engine::EnumEntry> EnumEntries(VoxelTileRotations) {
    static constexpr std::array<engine::EnumEntry, 3> entries{{{"None", 0}, {"Two", 1}, {"Four", 2}}};
    return entries;
}

}  // namespace Voltrik::Locations
