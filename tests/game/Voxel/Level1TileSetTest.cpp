// The shipped tile set in the Level-1 scene's generator: generations at the level's size leave no
// holes, the start tile stands under the hero's start position and the exit tile leaves room for
// the exit zone.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/task/Task.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace {

using Voltrik::Locations::Level1Generator;

class Level1TileSetTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::ContentLoader::ClearCaches();
        engine::SceneManager::LoadScene("Level-1");
        engine::GameObject* level = engine::GameObject::Find("Level");
        ASSERT_NE(level, nullptr);
        generator = level->GetComponent<Level1Generator>();
        ASSERT_NE(generator, nullptr);
        Frame();  // the generator's Start, as when the level loads
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::ContentLoader::ClearCaches();
        Voltrik::Locations::VoxelModelLibrary::Clear();
    }

    // The palette index under a world point, looking straight down; -1 without ground.
    static int GroundIndexBelow(glm::vec3 from, float* distance) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(from, {0, -1, 0}, hit, 10.0f)) return -1;
        *distance = hit.distance;
        return static_cast<int>(hit.textureCoord.x * 256.0f);
    }

    Level1Generator* generator = nullptr;
};

TEST_F(Level1TileSetTest, GenerationsLeaveNoHolesAndPlantStartAndExitOnFlatPads) {
    const glm::ivec3 size = generator->locationSize;
    const float step = generator->GridStep();
    const float voxel = step / 10.0f;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        engine_test::LogCapture log;
        generator->GenerateNow();
        Frame();  // the previous level's tiles leave
        ASSERT_TRUE(generator->LastGeneration().has_value());
        const auto& level = *generator->LastGeneration();
        EXPECT_EQ(level.holeCount, 0);
        EXPECT_EQ(static_cast<int>(generator->Tiles().size()), size.x * size.y * size.z);
        EXPECT_TRUE(log.OfType(engine::LogType::Warning).empty()) << log.OfType(engine::LogType::Warning).front();
        EXPECT_TRUE(log.OfType(engine::LogType::Error).empty()) << log.OfType(engine::LogType::Error).front();
        EXPECT_EQ(level.At(level.startCell), level.startCell == level.exitCell ? "Exit" : "Start");
        EXPECT_EQ(level.At(level.exitCell), "Exit");
        // Nothing stands above the planted tiles: they are open ground.
        EXPECT_EQ(level.At(level.startCell + glm::ivec3(0, 1, 0)), "Air");
        EXPECT_EQ(level.At(level.exitCell + glm::ivec3(0, 1, 0)), "Air");

        engine::Physics::SyncTransforms();
        // The hero starts at the start cell's centre, above the pad's flat ground (3 voxels high).
        const glm::vec3 start = generator->GetStartPosition();
        const float groundBelowCentre = 0.5f * step - 3.0f * voxel;
        float distance = 0.0f;
        for (glm::vec2 d : {glm::vec2(0.05f, 0.07f), glm::vec2(-0.9f, 0.6f), glm::vec2(0.7f, -0.8f)}) {
            const int index = GroundIndexBelow(start + glm::vec3(d.x, 0.0f, d.y), &distance);
            EXPECT_GE(index, 33) << "the start pad's colours";
            EXPECT_LE(index, 35);
            EXPECT_NEAR(distance, groundBelowCentre, 1e-3f);
        }
        // The exit pad: flat ground over 5 x 5 voxels around the cell's centre.
        if (level.exitCell != level.startCell) {
            const glm::vec3 exit = generator->CellCenter(level.exitCell);
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) {
                    const int index =
                        GroundIndexBelow(exit + glm::vec3((i + 0.3f) * voxel, 0.0f, (j + 0.4f) * voxel), &distance);
                    EXPECT_GE(index, 37) << i << ", " << j;
                    EXPECT_LE(index, 39) << i << ", " << j;
                    EXPECT_NEAR(distance, groundBelowCentre, 1e-3f) << i << ", " << j;
                }
        }
    }
}

TEST_F(Level1TileSetTest, ASeededGenerationTakesTheSameFramesWhateverTheMachine) {
    // The pacing counts popped cells, so the frames follow from the seed alone.
    ASSERT_GT(generator->cellsPerFrame, 1);
    for (std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        int framesOfRun[2] = {0, 0};
        for (int& frames : framesOfRun) {
            engine::Random::InitState(seed);
            engine::Task<void> task = generator->Generate();
            while (!task.IsDone() && frames < 100000) {
                Frame();
                ++frames;
            }
            std::move(task).GetResult();
            EXPECT_EQ(frames, generator->LastGeneration()->popCount / generator->cellsPerFrame);
        }
        EXPECT_EQ(framesOfRun[0], framesOfRun[1]);
    }
}

TEST(Level1SceneTest, ThePreviewSceneGeneratesTheSameLevel) {
    // The viewer's copy of the generator settings must not drift from the level's.
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    const nlohmann::json level = engine::Content::ReadJson("scenes/Level-1.json");
    const nlohmann::json preview = engine::Content::ReadJson("scenes/LevelPreview.json");
    auto generatorOf = [](const nlohmann::json& scene) {
        for (const auto& object : scene["objects"])
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c["type"] == "Voltrik.Locations.Level1Generator") {
                    nlohmann::json g = c;
                    g.erase("id");
                    return std::make_pair(g, object["transform"]);
                }
        return std::make_pair(nlohmann::json(), nlohmann::json());
    };
    const auto a = generatorOf(level);
    const auto b = generatorOf(preview);
    ASSERT_FALSE(a.first.is_null());
    EXPECT_EQ(a, b);
}

}  // namespace
