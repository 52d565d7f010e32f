// The content loader on one fuzzed file, read in turn as a scene, as a template and as a data
// asset. The file sits at prefabs/Fuzz.json of the sandbox, so it can also name itself as a
// template ("Fuzz") or an asset ("prefabs/Fuzz.json"), and the shipped content beside it.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ContentSandbox.h"
#include "FuzzTarget.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace VoltrikFuzz {

namespace {
bool Finite(float x) { return std::isfinite(x); }

// A loaded hierarchy places every object somewhere: no transform holds NaN or infinity.
void CheckPlaced(const engine::GameObject& go) {
    const engine::Transform& t = *go.transform();
    const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
    const glm::quat r = t.LocalRotation();
    for (float x : {p.x, p.y, p.z, s.x, s.y, s.z, r.x, r.y, r.z, r.w})
        if (!Finite(x)) throw std::logic_error("\"" + go.GetName() + "\" was loaded with a transform that is no finite number");
    for (std::size_t i = 0; i < go.ChildCount(); ++i) CheckPlaced(*go.GetChild(i));
}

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
        for (const std::unique_ptr<engine::GameObject>& root : engine::ContentLoader::LoadSceneObjects(path))
            CheckPlaced(*root);
        accepted = true;
    } catch (const engine::ContentError&) {
    }
    try {
        CheckPlaced(*engine::ContentLoader::LoadPrefab("Fuzz")->root);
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
