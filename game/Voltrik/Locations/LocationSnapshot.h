#pragma once
// LocationSnapshot: what a completed generation decided, taken just before its grid is released.
// Plain data for tools, tests and determinism checks; it refers to no tile object.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Voltrik::Locations {

struct LocationSnapshot {
    // Cells along x, y and z.
    glm::ivec3 size{0};
    // Per cell in walk order (y outermost, then z, then x): the name of the cell's first candidate
    // (a variant's name: the tile data's name, with "-90", "-180" or "-270" for turned variants),
    // or empty for a hole.
    std::vector<std::string> cells;
    // Cells popped by all propagation waves of the generation.
    std::int64_t popCount = 0;
    // Cells left without a candidate.
    int holeCount = 0;
    // Set by generators that plant a start and an exit tile (Level1Generator).
    bool hasStartAndExit = false;
    glm::ivec3 startCell{0};
    glm::ivec3 exitCell{0};
    glm::vec3 startPosition{0.0f};

    // Index of a cell in `cells`.
    int IndexOf(glm::ivec3 cell) const { return (cell.y * size.z + cell.z) * size.x + cell.x; }
    const std::string& At(glm::ivec3 cell) const { return cells.at(static_cast<std::size_t>(IndexOf(cell))); }
    // FNV-1a over the size and the cell names: equal layouts give equal hashes.
    std::uint64_t Hash() const;
};

}  // namespace Voltrik::Locations
