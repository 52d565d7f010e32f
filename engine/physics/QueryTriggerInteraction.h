#pragma once
// Whether a physics query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
#include <array>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

inline std::span<const EnumEntry> EnumEntries(QueryTriggerInteraction) {
    static constexpr std::array<EnumEntry, 3> entries{{{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}}};
    return entries;
}

}  // namespace engine
