/*
 * Maps member names to face indices and recognises JSON values that are face grids, reporting a
 * mismatch through the return value instead of throwing.
 */
#include "voltrik-tiles/TileFaces.h"

#include <cstring>

namespace Voltrik::Tools {

std::size_t TileFaces::IndexOf(const char* name) {
    for (std::size_t i = 0; i < Count; ++i)
        if (std::strcmp(Names[i], name) == 0) return i;
    return Count;
}

std::optional<TileFaces::Grid> TileFaces::ReadGrid(const nlohmann::ordered_json& value) {
    // Exactly two members are required because Format rewrites a grid from size and data alone; an
    // extra member would be lost.
    if (!value.is_object() || value.size() != 2 || !value.contains("size") || !value.contains("data")) return {};
    const nlohmann::ordered_json& size = value["size"];
    const nlohmann::ordered_json& data = value["data"];
    if (!size.is_number_integer() || !data.is_array()) return {};
    Grid grid;
    grid.size = size.get<int>();
    // Widening before multiplying keeps the product from overflowing int.
    if (grid.size <= 0 || data.size() != static_cast<std::size_t>(grid.size) * static_cast<std::size_t>(grid.size))
        return {};
    grid.data.reserve(data.size());
    for (const nlohmann::ordered_json& entry : data) {
        if (!entry.is_number_integer()) return {};
        grid.data.push_back(entry.get<int>());
    }
    return grid;
}

}  // namespace Voltrik::Tools
