// The content loader on one fuzzed file, read in turn as a scene, as a template and as a data
// asset. The file sits at prefabs/Fuzz.json of the sandbox, so it can also name itself as a
// template ("Fuzz") or an asset ("prefabs/Fuzz.json"), and the shipped content beside it.
#include <stdexcept>
#include <string>

#include "ContentSandbox.h"
#include "FuzzTarget.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace VoltrikFuzz {

namespace {
void ClearContentCaches() {
    engine::ContentLoader::ClearCaches();
    engine::AudioClip::ClearCache();
    Voltrik::Locations::VoxelModelLibrary::Clear();
}
}  // namespace

bool RunContent(const std::string& input) {
    const std::string path = "prefabs/Fuzz.json";
    SandboxRootScope root;
    ContentSandbox::Get().Write(path, input);
    ClearContentCaches();
    const std::size_t liveBefore = engine::Object::LiveCount();

    bool accepted = false;
    try {
        engine::ContentLoader::LoadSceneObjects(path);
        accepted = true;
    } catch (const engine::ContentError&) {
    }
    try {
        engine::ContentLoader::LoadPrefab("Fuzz");
        accepted = true;
    } catch (const engine::ContentError&) {
    }
    try {
        engine::ContentLoader::LoadAsset(path);
        accepted = true;
    } catch (const engine::ContentError&) {
    }

    ClearContentCaches();
    if (engine::Object::LiveCount() != liveBefore)
        throw std::logic_error(std::to_string(engine::Object::LiveCount() - liveBefore) +
                               " objects outlived the load and the caches");
    return accepted;
}

}  // namespace VoltrikFuzz
