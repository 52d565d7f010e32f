#pragma once
// ContentLoader: builds objects from content files and caches what is shared.
//
// An object entry (scene files list them under "objects"; a template file is one entry):
//   {
//     "name": "Main", "id": "main", "active": true, "layer": 0,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Voltrik.Managers.MainManager", "id": "mm", "mainCamera": "camera" } ],
//     "children": [ ... ]
//   }
// A hierarchy, templates included, is at most MaxObjectDepth objects deep.
// "rectTransform" in place of "transform" makes a UI object. References name an "id" of the same
// file. An entry may instead instantiate a template: { "template": "UI/Button", "name": ...,
// "transform": ..., "set": { "<component class>": { fields } }, "children": [ ... ] }.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"

namespace engine {

class ContentLoader {
public:
    static constexpr int MaxObjectDepth = 64;

    // The root objects of a scene file (data/<path>), detached; throws ContentError.
    static std::vector<std::unique_ptr<GameObject>> LoadSceneObjects(const std::string& path);
    // A template by name ("Units/Bot" for data/prefabs/Units/Bot.json), loaded once and cached.
    static std::shared_ptr<const PrefabAsset> LoadPrefab(const std::string& name);
    // A data asset by path under data/ ("tiles/Grass.json"), loaded once and cached. Data assets may
    // refer to each other in cycles (a tile whose constraint lists the tile): an asset reached
    // again while its fields are read is handed out as it stands (complete once its own load
    // ends; OnLoaded must not rely on the assets it refers to being complete) and held weakly
    // (see AssetRefBase). Templates and scenes may not include themselves.
    static std::shared_ptr<DataAsset> LoadAsset(const std::string& path);
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path);
    // True while `asset`'s own fields are being read.
    static bool IsLoading(const DataAsset& asset);
    // Forgets cached templates and assets (tests; content reloads).
    static void ClearCaches();
};

}  // namespace engine

#include "engine/core/Exceptions.h"
#include "engine/core/Content.h"

template <class T>
std::shared_ptr<T> engine::ContentLoader::LoadAsset(const std::string& path) {
    std::shared_ptr<DataAsset> a = LoadAsset(path);
    auto typed = std::dynamic_pointer_cast<T>(a);
    if (!typed) throw ContentError(Content::DisplayPath(path) + ": is a " + a->GetClassName() + ", not the expected type");
    return typed;
}
