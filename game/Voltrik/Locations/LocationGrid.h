#pragma once
// LocationGrid: read access to a generator's grid of candidate lists, indexed [x, y, z]. Every
// cell holds an ordered list of candidate tile variants: two or more while it is undecided, one
// once decided, none for a hole. Constraints and debug views read it; only the generator changes
// it. A view is valid while its generation runs.
#include <glm/vec3.hpp>

namespace Voltrik::Locations {

class VoxelTileData;

class LocationGrid {
public:
    virtual ~LocationGrid() = default;

    // Number of cells along `dimension`: 0 is x, 1 is y, 2 is z.
    virtual int GetLength(int dimension) const = 0;
    glm::ivec3 Size() const { return {GetLength(0), GetLength(1), GetLength(2)}; }

    // Candidates of a cell inside the grid, and the candidate at `index` (0 .. count - 1).
    virtual int CandidateCount(glm::ivec3 cell) const = 0;
    virtual const VoxelTileData* GetCandidate(glm::ivec3 cell, int index) const = 0;
};

}  // namespace Voltrik::Locations
