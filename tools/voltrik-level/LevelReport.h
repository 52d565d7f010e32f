#pragma once
// LevelReport: what one generation produced, as voltrik-level prints and draws it: the variant
// name of every cell in the generator's walk order (y outermost, then z, then x), the start and
// exit cells of a first-level generator, the hero's start position and the run's counters.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Voltrik::Tools {

class LevelReport {
public:
    glm::ivec3 size{0};
    // One entry per cell in walk order; empty for a cell where nothing stands.
    std::vector<std::string> cells;
    std::optional<glm::ivec3> start;
    std::optional<glm::ivec3> exit;
    glm::vec3 startPosition{0.0f};
    long long pops = 0;
    long long holes = 0;

    // The walk-order index of a cell inside the grid.
    std::size_t IndexOf(int x, int y, int z) const;
    const std::string& CellAt(int x, int y, int z) const { return cells.at(IndexOf(x, y, z)); }

    // The printed report: "x y z NAME" per cell ("-" when empty), then "start x y z" and
    // "exit x y z" when known, "startPosition X Y Z" (four decimals), "pops N", "holes N".
    std::string Text() const;
};

}  // namespace Voltrik::Tools
