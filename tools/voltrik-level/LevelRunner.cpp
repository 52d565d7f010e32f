/*
 * Runs the game's level generator in a temporary scene and copies its result into a LevelReport.
 * The constructor checks the content first; each Run then builds the scene, lets one frame pass so
 * the generator starts, seeds the random generator, generates, and reads the snapshot the
 * generator keeps. The scene is unloaded on success and on failure alike, so a runner can be used
 * for many seeds in a row.
 */
#include "voltrik-level/LevelRunner.h"

#include <chrono>
#include <memory>

#include "common/ToolError.h"
#include "common/ToolSession.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/LocationGeneratorWfc.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Tools {

namespace {

using Locations::Level1Generator;
using Locations::LocationGeneratorWfc;
using Locations::TileSet;
using Locations::VoxelTileData;

// Far more frames than any generation of a sane grid pops cells; a run that needs more is stuck.
constexpr long long MaxFrames = 50'000'000;

// Turns failures to find or load a file into a ToolError that begins with the option's name, so
// the user sees which argument to change. Existence is tested first to give a plain "no file"
// message instead of a loader error.
template <class T>
std::shared_ptr<T> Load(const char* option, const std::string& path) {
    bool exists = false;
    try {
        exists = engine::Content::Exists(path);
    } catch (const engine::ContentError& e) {
        throw ToolError(std::string(option) + ": " + e.what());
    }
    if (!exists) throw ToolError(std::string(option) + ": no file " + engine::Content::DisplayPath(path));
    try {
        return engine::ContentLoader::LoadAsset<T>(path);
    } catch (const std::exception& e) {
        throw ToolError(std::string(option) + ": " + e.what());
    }
}

}  // namespace

LevelRunner::LevelRunner(ToolSession& session, Settings settings) : session_(session), settings_(std::move(settings)) {
    // The returned assets are dropped: these calls are here to fail on bad content before a scene
    // is built. Run loads the same paths again to fill the generator's fields.
    Load<TileSet>("--tileset", settings_.tileSet);
    if (settings_.generator == Generator::Level1) {
        Load<VoxelTileData>("--start", settings_.startTile);
        Load<VoxelTileData>("--exit", settings_.exitTile);
    }
}

LevelReport LevelRunner::Run(std::uint64_t seed, Mode mode) {
    engine::Scene* scene = engine::SceneManager::CreateScene("LevelRunner");
    engine::SceneManager::SetActiveScene(scene);
    LevelReport report;
    try {
        // Fields are set before the generator wakes, as when a level scene loads.
        std::unique_ptr<engine::GameObject> object = engine::GameObject::CreateDetached("Generator");
        LocationGeneratorWfc* generator = nullptr;
        if (settings_.generator == Generator::Level1) {
            auto* level1 = object->AddComponent<Level1Generator>();
            level1->startTile = Load<VoxelTileData>("--start", settings_.startTile);
            level1->exitTile = Load<VoxelTileData>("--exit", settings_.exitTile);
            generator = level1;
        } else {
            generator = object->AddComponent<LocationGeneratorWfc>();
        }
        generator->tileSet = Load<TileSet>("--tileset", settings_.tileSet);
        generator->locationSize = settings_.size;
        scene->AddRoot(std::move(object));
        // Its Start runs before the generation, as in a level scene.
        session_.Frame();

        engine::Ref<LocationGeneratorWfc> live(generator);
        // Seeded after the set-up frame, so random numbers drawn during that frame can't shift the
        // generation, and the same seed starts it from the same state.
        engine::Random::InitState(seed);
        const auto begin = std::chrono::steady_clock::now();
        try {
            if (mode == Mode::Now) {
                generator->GenerateNow();
            } else {
                engine::Task<void> task = generator->Generate();
                // Each pass runs one main-loop frame, which is what lets the waiting task go on.
                // The frame limit turns a generation that never finishes into an error.
                for (long long frames = 0; !task.IsDone(); ++frames) {
                    if (frames >= MaxFrames) throw ToolError("the generation did not end");
                    session_.Frame();
                }
                std::move(task).GetResult();
            }
        } catch (const ToolError&) {
            // Passed on unchanged, so that the handler below doesn't put "the generation failed"
            // in front of a message that is already complete.
            throw;
        } catch (const std::exception& e) {
            throw ToolError(std::string("the generation failed: ") + e.what());
        }
        // Reached only when the generation didn't throw; after a failed run the value of the run
        // before remains.
        lastMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        // A generation can end without an exception and still leave no result, so both the
        // component and its snapshot are tested before they are read.
        if (!live || !live->LastGeneration())
            throw ToolError("the generator built nothing (see the log for why)");

        const Locations::LocationSnapshot& snapshot = *live->LastGeneration();
        report.size = snapshot.size;
        // Copied into the report, because the scene that holds the generator is unloaded before
        // Run returns.
        report.cells = snapshot.cells;
        if (snapshot.hasStartAndExit) {
            report.start = snapshot.startCell;
            report.exit = snapshot.exitCell;
        }
        report.startPosition = live->GetStartPosition();
        report.pops = snapshot.popCount;
        report.holes = snapshot.holeCount;
    } catch (...) {
        engine::SceneManager::UnloadSceneImmediate(scene);
        throw;
    }
    engine::SceneManager::UnloadSceneImmediate(scene);
    return report;
}

}  // namespace Voltrik::Tools
