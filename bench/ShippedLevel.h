#pragma once
// The shipped first level for benchmarks: the Level-1 scene as it is authored (sun, fog, the
// generator and its tile set), generated with a fixed seed, its static geometry merged into
// chunks as the game does it or, with `chunkSize` (0, 0, 0), left to the tiles themselves.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/app/EngineTypes.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/RegisterTypes.h"

namespace bench {

struct ShippedLevel {
    Voltrik::Locations::Level1Generator* generator = nullptr;
    glm::vec3 lowest{0.0f};   // the grid's lowest corner in world space
    glm::vec3 highest{0.0f};  // and its highest
    std::string error;        // why there is no level
};

inline ShippedLevel LoadShippedLevel(glm::ivec3 chunkSize, std::uint64_t seed = 1) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::RegisterEngineTypes();
        Voltrik::RegisterTypes();
    }
    ShippedLevel level;
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    if (!engine::Content::Exists("scenes/Level-1.json")) {
        level.error = "data/scenes/Level-1.json is not there";
        return level;
    }
    engine::SceneManager::LoadScene("Level-1");
    engine::GameObject* object = engine::GameObject::Find("Level");
    level.generator = object ? object->GetComponent<Voltrik::Locations::Level1Generator>() : nullptr;
    if (!level.generator) {
        level.error = "the Level-1 scene has no Level1Generator on \"Level\"";
        return level;
    }
    level.generator->chunkSize = chunkSize;
    engine::Random::InitState(seed);
    level.generator->GenerateNow();
    const float step = level.generator->GridStep();
    const glm::vec3 half = step * glm::vec3(level.generator->locationSize) * 0.5f;
    level.lowest = object->transform()->Position() - half;
    level.highest = object->transform()->Position() + half;
    return level;
}

}  // namespace bench
