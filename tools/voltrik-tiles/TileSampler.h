#pragma once
// TileSampler: samples a tile template's six faces exactly as the game's VoxelTile does
// (VoxelTile::GenerateData), with the template standing alone in a scene of its own.
#include <string>

#include "engine/core/Prefab.h"
#include "voltrik-tiles/TileFaces.h"
#include "Voltrik/Locations/VoxelTile.h"

namespace Voltrik::Locations {
class VoxelTileData;
}

namespace Voltrik::Tools {

class ToolSession;

class TileSampler {
public:
    // The template `name` ("Tiles/Grass" for data/prefabs/Tiles/Grass.json). Throws ToolError
    // naming the template when there is no such file, it does not load, or its root carries no
    // VoxelTile.
    static engine::Prefab<Locations::VoxelTile> LoadTemplate(const std::string& name);

    // Instantiates `tile` at the origin, unturned and at scale 1, in a new scene; runs one frame
    // so every component has woken and started; lets the physics world see the colliders; and
    // returns the faces GenerateData samples. The scene is unloaded before this returns.
    static TileFaces Sample(ToolSession& session, const engine::Prefab<Locations::VoxelTile>& tile);

    // The faces of loaded tile data, in face order; an absent face is an empty grid.
    static TileFaces FacesOf(const Locations::VoxelTileData& data);
};

}  // namespace Voltrik::Tools
