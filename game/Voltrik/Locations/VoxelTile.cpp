/*
 * Samples the colours of a tile's six faces by casting short rays at its colliders. GenerateData
 * sets the voxel size, makes the grids and fills them cell by cell from GetVoxelSideColor, which
 * turns a side, layer and position into a ray and the hit's texture coordinate into a colour
 * index. The direction in which positions run on each face is a contract with VoxelTileData, whose
 * rotations and comparisons depend on it.
 */
#include "Voltrik/Locations/VoxelTile.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Locations {

const char* SideName(VoxelTile::Side side) {
    switch (side) {
        case VoxelTile::Side::Back: return "Back";
        case VoxelTile::Side::Right: return "Right";
        case VoxelTile::Side::Front: return "Front";
        case VoxelTile::Side::Left: return "Left";
        case VoxelTile::Side::Top: return "Top";
        case VoxelTile::Side::Bottom: return "Bottom";
    }
    return "?";
}

void CheckSide(VoxelTile::Side side, const char* who) {
    const int value = static_cast<int>(side);
    if (value >= 0 && value <= 5) return;
    throw engine::ArgumentOutOfRange(std::string("[") + who +
                                     "] Specified argument was out of the range of valid values: a side is 0 (Back) "
                                     "to 5 (Bottom). (Parameter 'side')\nActual value was " +
                                     std::to_string(value) + ".");
}

void VoxelTile::Reflect(engine::FieldVisitor& visitor) {
    Behaviour::Reflect(visitor);
    visitor.Field("tileSize", tileSize, engine::FieldRule::Positive());
    visitor.Field("tileDimension", tileDimension, engine::FieldRule::Range(1, MaxTileDimension));
}

std::shared_ptr<VoxelTileData> VoxelTile::GenerateData() {
    // Set before sampling, since GetVoxelSideColor reads the member; a tile of size 1 with 10
    // voxels gives 0.1.
    voxelSize = tileSize / static_cast<float>(tileDimension);
    auto result = std::make_shared<VoxelTileData>();
    result->back.emplace(tileDimension);
    result->right.emplace(tileDimension);
    result->front.emplace(tileDimension);
    result->left.emplace(tileDimension);
    result->top.emplace(tileDimension);
    result->bottom.emplace(tileDimension);
    // The order follows the values of Side, because the loop casts the array index to it.
    VoxelTileSide* faces[] = {&*result->back, &*result->right, &*result->front,
                              &*result->left, &*result->top,   &*result->bottom};
    for (int face = 0; face < 6; ++face)
        for (int layer = 0; layer < tileDimension; ++layer)
            for (int position = 0; position < tileDimension; ++position)
                faces[face]->data[static_cast<std::size_t>(layer * tileDimension + position)] =
                    GetVoxelSideColor(layer, position, static_cast<Side>(face));
    return result;
}

int VoxelTile::GetVoxelSideColor(int layer, int position, Side side) const {
    CheckSide(side, "VoxelTile");
    const glm::vec3 corner = transform()->Position() - glm::vec3(tileSize / 2.0f);
    const float S = tileSize;
    const float v = voxelSize;
    // Half a voxel centres each ray on its cell and starts it that far outside the face; with a
    // length of one voxel it ends in the middle of the outermost layer. A recess there is a miss,
    // even with voxels behind it.
    const float h = v / 2.0f;
    const float L = static_cast<float>(layer);
    const float P = static_cast<float>(position);
    glm::vec3 origin(0.0f);
    glm::vec3 direction(0.0f);
    switch (side) {
        // Positions run along +x here, then along +z, -x and -z on Right, Front and Left, going
        // round the tile in one sense. With 10 voxels, Front position 0 and Back position 9 share
        // the same x.
        case Side::Back:
            origin = {corner.x + h + v * P, corner.y + h + v * L, corner.z - h};
            direction = {0, 0, 1};
            break;
        case Side::Right:
            origin = {corner.x + S + h, corner.y + h + v * L, corner.z + h + v * P};
            direction = {-1, 0, 0};
            break;
        case Side::Front:
            origin = {corner.x + S - h - v * P, corner.y + h + v * L, corner.z + S + h};
            direction = {0, 0, -1};
            break;
        case Side::Left:
            origin = {corner.x - h, corner.y + h + v * L, corner.z + S - h - v * P};
            direction = {1, 0, 0};
            break;
        // Top and Bottom both use layer for z and position for x, so their cells line up without
        // mirroring.
        case Side::Top:
            origin = {corner.x + h + v * P, corner.y + S + h, corner.z + h + v * L};
            direction = {0, -1, 0};
            break;
        case Side::Bottom:
            origin = {corner.x + h + v * P, corner.y - h, corner.z + h + v * L};
            direction = {0, 1, 0};
            break;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, v, engine::Physics::DefaultRaycastLayers)) return 0;
    // For example, u = 12.5 / 256 gives index 12.
    return static_cast<int>(hit.textureCoord.x * 256.0f);
}

}  // namespace Voltrik::Locations
