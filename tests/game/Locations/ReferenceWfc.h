#pragma once
// A slow, literal wave-function-collapse generation for the equality tests: every step as the
// generator's contract states it, on plain candidate lists, with linear scans for every membership
// test and a face-by-face CompareSide for every candidate and variant at every pop. The real
// generator must give the same cells, pop count and random state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Voltrik/Locations/LocationGrid.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace VoltrikTest {

struct ReferenceInput {
    glm::ivec3 size{10, 10, 10};
    const Voltrik::Locations::TileSet* tileSet = nullptr;
    // The generator's world position (the grid is centred on it).
    glm::vec3 origin{0.0f};
    // Hand-placed tiles, in the order the generator finds them (read before it runs).
    std::vector<const Voltrik::Locations::VoxelTile*> handPlaced;
    // Level1Generator: plant the start and exit tiles instead of reading hand-placed ones.
    bool level1 = false;
    Voltrik::Locations::VoxelTileData* startTile = nullptr;
    Voltrik::Locations::VoxelTileData* exitTile = nullptr;
};

struct ReferenceResult {
    std::vector<std::string> cells;  // walk order, first candidate's name or empty
    std::int64_t popCount = 0;
    int holeCount = 0;
    int failedHandPlaced = 0;
    glm::ivec3 gizmo1{0};
    glm::ivec3 startCell{0};
    glm::ivec3 exitCell{0};
};

class ReferenceWfc final : public Voltrik::Locations::LocationGrid {
public:
    using List = std::vector<Voltrik::Locations::VoxelTileData*>;

    explicit ReferenceWfc(ReferenceInput input) : input_(std::move(input)) {}

    // One whole generation; draws from engine::Random like the generator does.
    ReferenceResult Run();

    int GetLength(int dimension) const override { return size_[dimension]; }
    int CandidateCount(glm::ivec3 cell) const override;
    const Voltrik::Locations::VoxelTileData* GetCandidate(glm::ivec3 cell, int index) const override;

    const std::vector<std::shared_ptr<Voltrik::Locations::VoxelTileData>>& WorkSamples() const { return workSamples_; }

private:
    std::optional<List>& At(glm::ivec3 c) { return data_[static_cast<std::size_t>((c.x * size_.y + c.y) * size_.z + c.z)]; }
    const std::optional<List>& At(glm::ivec3 c) const {
        return data_[static_cast<std::size_t>((c.x * size_.y + c.y) * size_.z + c.z)];
    }
    std::vector<glm::ivec3> IterateData() const;
    void ProcessSamples();
    int GetInitialTiles();
    void FillEmpty();
    void InitialConstraints();
    bool IsCollapsed() const;
    glm::ivec3 GetMinEntropyPosition();
    void Collapse(glm::ivec3 pos);
    void Propagate(glm::ivec3 startPosition);
    std::vector<std::pair<glm::ivec3, Voltrik::Locations::VoxelTile::Side>> ValidPositions(glm::ivec3 position) const;
    List PossibleSamples(glm::ivec3 startPosition, glm::ivec3 currentPosition, glm::ivec3 neighborPosition,
                         Voltrik::Locations::VoxelTile::Side side);

    ReferenceInput input_;
    glm::ivec3 size_{0};
    std::vector<std::optional<List>> data_;
    std::vector<std::shared_ptr<Voltrik::Locations::VoxelTileData>> workSamples_;
    std::int64_t pops_ = 0;
    glm::ivec3 gizmo1_{0};
};

}  // namespace VoltrikTest
