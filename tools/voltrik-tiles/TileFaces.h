#pragma once
// TileFaces: the six face grids of a tile as plain numbers, in the tile's face order (back, right,
// front, left, top, bottom): what a tile data file stores and what sampling its template gives.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Voltrik::Tools {

class TileFaces {
public:
    // One face: `size` x `size` colour indices, layer by layer (entry layer * size + position).
    struct Grid {
        int size = 0;
        std::vector<int> data;
        bool operator==(const Grid&) const = default;
    };

    static constexpr std::size_t Count = 6;
    // The member names of the faces in a tile data file, in face order.
    static constexpr std::array<const char*, Count> Names = {"back", "right", "front", "left", "top", "bottom"};
    // The face order index of a member name, or Count when `name` is no face.
    static std::size_t IndexOf(const char* name);
    // The grid a tile data member holds: { "size": N, "data": [N x N whole numbers] } with N > 0
    // and nothing else; empty for any other value.
    static std::optional<Grid> ReadGrid(const nlohmann::ordered_json& value);

    std::array<Grid, Count> grids;

    bool operator==(const TileFaces&) const = default;
};

}  // namespace Voltrik::Tools
