#include "Voltrik/Locations/Voxel/VoxelModel.h"

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/FieldDumper.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace Voltrik::Locations {

namespace {

struct TileCube {
    float tileSize = 1.0f;
    int tileDimension = 10;
};

// The tile component's authored cube, read through its reflected fields so that this component
// needs nothing of the tile class beyond its content format.
TileCube ReadTileCube(engine::GameObject& object) {
    TileCube cube;
    for (engine::Component* c : object.GetComponents<engine::Component>()) {
        if (c->GetClassName() != "Voltrik.Locations.VoxelTile") continue;
        const nlohmann::json fields = engine::FieldDumper::Dump(*c);
        if (fields.contains("tileSize") && fields["tileSize"].is_number()) cube.tileSize = fields["tileSize"].get<float>();
        if (fields.contains("tileDimension") && fields["tileDimension"].is_number_integer())
            cube.tileDimension = fields["tileDimension"].get<int>();
        break;
    }
    return cube;
}

}  // namespace

void VoxelModel::Reflect(engine::FieldVisitor& v) {
    Component::Reflect(v);
    v.Field("model", model);
}

void VoxelModel::Awake() {
    engine::GameObject& object = *gameObject();
    const std::string where = "[" + object.GetName() + "][" + ClassName + "] field \"model\": ";
    if (model.empty()) throw engine::ContentError(where + "empty; name a voxel model file, e.g. \"tiles/models/Grass.voxels\"");

    const TileCube cube = ReadTileCube(object);
    if (cube.tileDimension < 1 || !(cube.tileSize > 0.0f))
        throw engine::ContentError(where + "the tile's tileSize and tileDimension must be positive");
    VoxelModelLibrary::Model built;
    try {
        built = VoxelModelLibrary::Get(model, cube.tileSize / static_cast<float>(cube.tileDimension));
    } catch (const engine::ContentError& e) {
        throw engine::ContentError(where + e.what());
    }
    const glm::ivec3 s = built.size;
    if (s.x != cube.tileDimension || s.y != cube.tileDimension || s.z != cube.tileDimension)
        throw engine::ContentError(where + model + " is " + std::to_string(s.x) + " x " + std::to_string(s.y) + " x " +
                                   std::to_string(s.z) + " voxels, the tile is " + std::to_string(cube.tileDimension) +
                                   " on every axis");
    mesh_ = built.mesh;

    if (auto* filter = object.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh_);
    if (auto* collider = object.GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(mesh_);
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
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
