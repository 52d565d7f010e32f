/*
 * Gets a tile's faces by running its template for real: the prefab is instantiated in a scene made
 * for it, advanced one frame, and then asked for its data, which FacesOf turns into plain grids.
 * Start-up failures reach the log rather than the caller, so Sample listens to the log during that
 * frame and turns the first error into a ToolError. The scene is unloaded on success and on
 * failure alike.
 */
#include "voltrik-tiles/TileSampler.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "common/ToolError.h"
#include "common/ToolSession.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Tools {

using Locations::VoxelTile;
using Locations::VoxelTileData;

engine::Prefab<VoxelTile> TileSampler::LoadTemplate(const std::string& name) {
    const std::string file = "prefabs/" + name + ".json";
    if (name.empty() || !engine::Content::Exists(file))
        throw ToolError("unknown template \"" + name + "\" (no " + engine::Content::DisplayPath(file) + ")");
    std::shared_ptr<const engine::PrefabAsset> asset;
    try {
        asset = engine::ContentLoader::LoadPrefab(name);
    } catch (const engine::ContentError& e) {
        // Rethrown as ToolError so that callers have a single error type to catch, with the
        // template's name in front of the loader's message.
        throw ToolError("template \"" + name + "\" does not load: " + e.what());
    }
    engine::Prefab<VoxelTile> prefab(asset);
    if (!prefab.Get())
        throw ToolError("template \"" + name + "\" has no " + VoxelTile::ClassName + " on its root");
    return prefab;
}

TileFaces TileSampler::Sample(ToolSession& session, const engine::Prefab<VoxelTile>& tile) {
    engine::Scene* scene = engine::SceneManager::CreateScene("TileSampler");
    engine::SceneManager::SetActiveScene(scene);
    TileFaces faces;
    // A component that fails while the tile starts (a model file that does not read) leaves the
    // tile without geometry: sampling it would bake empty faces. Model failures are reported once
    // per file; forget them so that every tile showing a broken model fails here.
    Locations::VoxelModelLibrary::Clear();
    // Keeps the first error or exception only, as later ones are often consequences of it.
    // Warnings do not count as failure.
    std::string failure;
    const engine::EventToken listening = engine::Log::messageReceived.Subscribe(
        [&failure](const std::string& text, const std::string&, engine::LogType type) {
            if (failure.empty() && (type == engine::LogType::Exception || type == engine::LogType::Error)) failure = text;
        });
    try {
        VoxelTile* instance = engine::Instantiate(tile, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        instance->transform()->SetLocalScale(glm::vec3(1.0f));
        // The frame may destroy the tile, so it is reached through a Ref afterwards, which tests
        // false once the object is gone; the raw pointer would dangle.
        engine::Ref<VoxelTile> live(instance);
        session.Frame();
        // The listener holds a reference to the local failure text, so it must not outlive this
        // call. The handler below unsubscribes too, for exceptions thrown before this point.
        engine::Log::messageReceived.Unsubscribe(listening);
        if (!failure.empty()) throw ToolError("the template failed while it started: " + failure);
        if (!live) throw ToolError("the template destroyed its own tile while it started");
        // Has to come after the frame and before GenerateData, so that sampling meets the
        // colliders where the tile's transforms now put them.
        engine::Physics::SyncTransforms();
        faces = FacesOf(*live->GenerateData());
    } catch (...) {
        engine::Log::messageReceived.Unsubscribe(listening);
        engine::SceneManager::UnloadSceneImmediate(scene);
        throw;
    }
    engine::SceneManager::UnloadSceneImmediate(scene);
    return faces;
}

TileFaces TileSampler::FacesOf(const VoxelTileData& data) {
    TileFaces faces;
    for (std::size_t i = 0; i < TileFaces::Count; ++i) {
        // The cast relies on VoxelTile::Side numbering the faces in the same order as
        // TileFaces::Names.
        const Locations::VoxelTileSide* side = data.GetSide(static_cast<VoxelTile::Side>(i));
        if (side) faces.grids[i] = {side->size, side->data};
    }
    return faces;
}

}  // namespace Voltrik::Tools
