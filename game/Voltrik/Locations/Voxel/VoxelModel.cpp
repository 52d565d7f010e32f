/*
 * Links a voxel model file to the mesh filter, collider and renderer on the same object when the
 * component wakes. Awake settles the voxel size, fetches the mesh and its voxels from the library,
 * checks the fit and only then stores and hands them out. An error or early return before that
 * point leaves both members null and the other components untouched.
 */
#include "Voltrik/Locations/Voxel/VoxelModel.h"

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Locations/VoxelTile.h"

namespace Voltrik::Locations {

void VoxelModel::Reflect(engine::FieldVisitor& v) {
    Component::Reflect(v);
    v.Field("model", model);
    v.Field("voxelSize", voxelSize, engine::FieldRule::NonNegative());
}

void VoxelModel::Awake() {
    engine::GameObject& object = *gameObject();
    const std::string where = "[" + object.GetName() + "][" + ClassName + "] field \"model\": ";
    if (model.empty()) throw engine::ContentError(where + "empty; name a voxel model file, e.g. \"tiles/models/Grass.voxels\"");

    // Without a tile component the tile defaults apply.
    const VoxelTile* tile = object.GetComponent<VoxelTile>();
    const float tileSize = tile ? tile->TileSize() : 1.0f;
    const int dimension = tile ? tile->TileDimension() : 10;
    // Checked before the division below, which a dimension of 0 would break. The negated
    // comparison also refuses a NaN tileSize. An explicit voxelSize needs neither value.
    if (voxelSize <= 0.0f && (dimension < 1 || !(tileSize > 0.0f)))
        throw engine::ContentError(where + "the tile's tileSize and tileDimension must be positive");
    VoxelModelLibrary::Model built;
    try {
        // A positive voxelSize wins; otherwise a tile of edge 1 with 10 voxels gives voxels of
        // 0.1.
        built = VoxelModelLibrary::Get(model, voxelSize > 0.0f ? voxelSize : tileSize / static_cast<float>(dimension));
    } catch (const VoxelModelLibrary::KnownFailure&) {
        // Reported with the first tile that showed this model; the copies stay without geometry.
        return;
    } catch (const engine::ContentError& e) {
        throw engine::ContentError(where + e.what());
    }
    const glm::ivec3 s = built.size;
    // Only a model fitted to the tile must match it: 8 x 10 x 10 voxels are refused for a
    // dimension of 10, but accepted with an explicit voxelSize.
    if (voxelSize <= 0.0f && (s.x != dimension || s.y != dimension || s.z != dimension))
        throw engine::ContentError(where + model + " is " + std::to_string(s.x) + " x " + std::to_string(s.y) + " x " +
                                   std::to_string(s.z) + " voxels, the tile is " + std::to_string(dimension) +
                                   " on every axis");
    mesh_ = built.mesh;
    volume_ = built.volume;

    // Filter and collider get the same mesh pointer that mesh() returns; LevelChunks compares them
    // and merges a tile only while they match.
    if (auto* filter = object.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh_);
    if (auto* collider = object.GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(mesh_);
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        // A material already set on the renderer is kept, and the default asset is loaded only
        // when there is none.
        if (!renderer->sharedMaterial()) {
            auto asset = engine::ContentLoader::LoadAsset<engine::MaterialAsset>(DefaultMaterial);
            renderer->SetSharedMaterial(asset->material());
        }
        // The palette is sampled at texel centres; point sampling keeps neighbouring colours
        // from bleeding in wherever a driver rounds differently.
        if (const std::shared_ptr<engine::Material>& m = renderer->sharedMaterial())
            if (engine::Texture* palette = m->GetTexture("_PaletteTex"))
                if (palette->filterMode() != engine::FilterMode::Point) palette->SetFilterMode(engine::FilterMode::Point);
    }
}

}  // namespace Voltrik::Locations
