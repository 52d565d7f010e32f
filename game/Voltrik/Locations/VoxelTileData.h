#pragma once
// VoxelTileData: what the generator knows about one tile: its template, its weight, which turned
// variants to make, its placement constraints and its six face grids. A data asset
// (data/tiles/<Name>.json), shared by reference; its name (the file's stem) identifies the tile
// and, by convention, equals its template's name.
//
// Content form:
//   { "type": "Voltrik.Locations.VoxelTileData", "tile": "Tiles/Grass", "weight": 0.5,
//     "rotations": "Four", "constraints": ["constraints/Ground.json"], "constraints0": [], ...,
//     "back": { "size": 10, "data": [...] }, "right": ..., "front": ..., "left": ..., "top": ...,
//     "bottom": ..., "rotation": [0, 0, 0] }
// A face that is absent (or given with size 0 and no data) stays absent; such tile data cannot be
// compared or turned (InvalidOperation naming the tile and the face).
//
// The generator never changes authored tile data: it works on Clone()s, which own their faces
// and constraint lists and share the template and the constraint objects.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileRotations.h"
#include "Voltrik/Locations/VoxelTileSide.h"

namespace Voltrik::Locations {

namespace Constraints {
class Constraint;
}

class VoxelTileData : public engine::DataAsset {
public:
    static constexpr const char* ClassName = "Voltrik.Locations.VoxelTileData";
    using ConstraintList = std::vector<engine::AssetRef<Constraints::Constraint>>;

    VoxelTileData() = default;

    // The template instantiated where this tile is placed.
    engine::Prefab<VoxelTile> tile;
    // Relative probability of choosing this tile when a cell is collapsed (0 to 1; content holds
    // 0 or more).
    float weight = 0.5f;
    VoxelTileRotations rotations = VoxelTileRotations::None;
    // Constraints of every variant, then the extra ones of each turned variant (used only when
    // `rotations` is Two or Four).
    ConstraintList constraints;
    ConstraintList constraints0;
    ConstraintList constraints90;
    ConstraintList constraints180;
    ConstraintList constraints270;
    // The six face grids, all of edge tileDimension.
    std::optional<VoxelTileSide> back;
    std::optional<VoxelTileSide> right;
    std::optional<VoxelTileSide> front;
    std::optional<VoxelTileSide> left;
    std::optional<VoxelTileSide> top;
    std::optional<VoxelTileSide> bottom;
    // Euler angles in degrees the tile is placed with; only y is ever set, by the Rotate operations.
    glm::vec3 rotation{0.0f};

    void Reflect(engine::FieldVisitor& visitor) override;
    // Checks that every face present holds size * size entries (ContentError naming file and face).
    void OnLoaded() override;

    // Turn this tile data in place about the vertical axis, clockwise seen from above, and record
    // the turn in rotation.y. The vertical faces move to their new places as fresh copies; the top
    // and bottom grids are rearranged in place. Throw InvalidOperation when a face is absent.
    void Rotate90();
    void Rotate180();
    void Rotate270();

    // Whether `target` may stand next to this tile across this tile's face `side`: this tile's grid
    // equals target's facing grid, mirrored for the four vertical faces. Throws ArgumentOutOfRange
    // (parameter "side") for a side outside 0 to 5 and InvalidOperation when a face is absent.
    bool CompareSide(VoxelTile::Side side, const VoxelTileData& target) const;

    // A deep copy with the same name: own faces (without mirror caches), own constraint lists whose
    // entries share the constraint objects, the same template. Not registered as a shared asset;
    // it keeps the asset path of the file it came from, so that errors about it name that file.
    std::shared_ptr<VoxelTileData> Clone() const;

    // The face grid of `side`, or null when absent. Throws ArgumentOutOfRange for a bad side.
    const VoxelTileSide* GetSide(VoxelTile::Side side) const;
    // The face grid of `side`; throws InvalidOperation naming the file (when loaded from one), the
    // tile and the face when absent.
    const VoxelTileSide& RequireSide(VoxelTile::Side side) const;
    bool HasAllSides() const;

    // The template's name, or empty when no template is set.
    const std::string& TileName() const;

private:
    std::optional<VoxelTileSide>& SideSlot(VoxelTile::Side side);
    void RequireAllSides(const char* operation) const;
};

}  // namespace Voltrik::Locations
