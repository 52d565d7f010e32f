// The shipped tile content: every template builds its mesh, the tile set's tiles agree with it on
// the cube, and decorated tiles keep the faces of their plain tile, sampled the way the baker does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace {

using Voltrik::Locations::TileSet;
using Voltrik::Locations::VoxelModel;
using Voltrik::Locations::VoxelTile;
using Voltrik::Locations::VoxelTileData;

// Runs each test on the game's own data directory, with empty caches and a dummy sound driver, so
// shipped prefabs load as they do in the game. A test puts a template into the scene with Place
// and then reads its components or samples its faces with rays.
class ShippedTilesTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Enemy tiles carry units whose guns have sound sources: no sound card needed.
        engine::AudioDevice::Shutdown();
        // The driver is chosen while the device is closed, between Shutdown and Open, because Open
        // is what picks a driver up.
        engine::AudioDevice::SetPreferredDriver("dummy");
        engine::AudioDevice::Open();  // its log line before any test's capture
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        // Clearing comes after the new root is set, so no asset cached under an earlier root
        // answers for a path of this one.
        engine::ContentLoader::ClearCaches();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::ContentLoader::ClearCaches();
        Voltrik::Locations::VoxelModelLibrary::Clear();
        engine::AudioDevice::Shutdown();
        engine::AudioDevice::SetPreferredDriver("");
    }

    // Loads the prefab by its path below the prefab folder, without extension, and puts a copy at
    // the given point. The quaternion has w first, so (1, 0, 0, 0) is no rotation.
    static engine::GameObject* Place(const std::string& name, glm::vec3 at) {
        return engine::Instantiate(engine::Prefab<engine::GameObject>(engine::ContentLoader::LoadPrefab(name)), at,
                                   glm::quat(1, 0, 0, 0));
    }
};

TEST_F(ShippedTilesTest, EveryTemplateBuildsItsModelInsideTheTileCube) {
    const std::filesystem::path folder = std::filesystem::path(VOLTRIK_DATA_DIR) / "prefabs/Tiles";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int count = 0;
    float x = 0.0f;
    // Each entry of the folder is taken as a template, with no filter on the extension, so a stray
    // file here fails the test. Tiles stay in the scene, and x grows by 10 before each use so that
    // no two share a spot.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = "Tiles/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        engine_test::LogCapture log;
        engine::GameObject* tile = Place(name, {x += 10.0f, 0, 0});
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(log.records.empty()) << log.records.front().text;
        const VoxelTile* voxelTile = tile->GetComponent<VoxelTile>();
        ASSERT_NE(voxelTile, nullptr);
        EXPECT_EQ(voxelTile->TileDimension(), 10);
        const VoxelModel* model = tile->GetComponent<VoxelModel>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->mesh(), nullptr);
        // Pointers are compared, not contents: what is drawn and what rays hit must be the very
        // same mesh.
        EXPECT_EQ(tile->GetComponent<engine::MeshCollider>()->sharedMesh(), model->mesh());
        EXPECT_EQ(tile->GetComponent<engine::MeshFilter>()->sharedMesh(), model->mesh());
        ASSERT_NE(tile->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
        // A template without solid voxels has a mesh with no vertices, hence no bounds to check.
        // For the others an edge of 4 would allow -2.0001 to 2.0001 on each axis.
        if (model->mesh()->vertexCount() > 0) {
            const float half = voxelTile->TileSize() / 2.0f + 1e-4f;
            const engine::Bounds b = model->mesh()->bounds();
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(b.min[a], -half);
                EXPECT_LE(b.max[a], half);
            }
            EXPECT_NEAR(b.min.y, -voxelTile->TileSize() / 2.0f, 1e-4f) << "every solid tile stands on the cell floor";
        }
        ++count;
    }
    // Guards against a loop that passes because the folder is nearly empty.
    EXPECT_GT(count, 40);
}

TEST_F(ShippedTilesTest, TheTileSetsTilesShareTheSetsCube) {
    const auto set = engine::ContentLoader::LoadAsset<TileSet>("tilesets/Level1.json");
    ASSERT_FALSE(set->samples.empty());
    std::vector<std::shared_ptr<VoxelTileData>> tiles;
    // A sample that did not load is kept as null, so the assertion below stops the test instead of
    // the tile being silently skipped.
    for (const auto& s : set->samples) tiles.push_back(s.Shared() ? std::static_pointer_cast<VoxelTileData>(s.Shared()) : nullptr);
    // Start and Exit are loaded by their own paths and must obey the same rules as the samples.
    tiles.push_back(engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/Start.json"));
    tiles.push_back(engine::ContentLoader::LoadAsset<VoxelTileData>("tiles/Exit.json"));
    for (const auto& t : tiles) {
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(t->AssetPath());
        ASSERT_TRUE(t->tile) << "every tile names its template";
        const VoxelTile* tile = t->tile.Get();
        ASSERT_NE(tile, nullptr);
        EXPECT_FLOAT_EQ(tile->TileSize(), set->tileSize);
        EXPECT_GT(t->weight, 0.0f) << "a weight of 0 would leave a hole wherever it is the last candidate";
        EXPECT_LE(t->weight, 1.0f);
    }
}

TEST_F(ShippedTilesTest, DecoratedTilesKeepTheFacesOfTheirPlainTile) {
    // Kept by hand: a new decorated tile is compared only once it is listed here. Start and Exit
    // count as decorated grass.
    const std::map<std::string, std::string> plainOf = {
        {"Grass-Rock", "Grass"},      {"Grass-Bush", "Grass"},    {"Grass-Crystal", "Grass"},
        {"Grass-Lamp", "Grass"},      {"Grass-Pond", "Grass"},    {"Grass-Flowers", "Grass"},
        {"Grass-Ruin", "Grass"},      {"Start", "Grass"},         {"Exit", "Grass"},
        {"Terrace-Stones", "Terrace"}, {"Terrace-Flowers", "Terrace"},
    };
    // Every tile is placed at the same spot. SyncTransforms brings the new collider into physics
    // before GenerateData casts its rays, and the tile is switched off afterwards, or the next one
    // would be sampled together with it. The returned data does not need the tile to stay active.
    auto sample = [&](const std::string& name) {
        engine::GameObject* tile = Place("Tiles/" + name, {0, 100, 0});
        engine::Physics::SyncTransforms();
        std::shared_ptr<VoxelTileData> data = tile->GetComponent<VoxelTile>()->GenerateData();
        tile->SetActive(false);  // out of the way of the next tile's rays
        return data;
    };
    for (const auto& [decorated, plain] : plainOf) {
        SCOPED_TRACE(decorated);
        const auto a = sample(decorated);
        const auto b = sample(plain);
        for (int side = 0; side < 6; ++side) {
            const auto s = static_cast<VoxelTile::Side>(side);
            EXPECT_EQ(a->RequireSide(s).data, b->RequireSide(s).data) << Voltrik::Locations::SideName(s);
        }
        EXPECT_TRUE(a->CompareSide(VoxelTile::Side::Right, *b)) << "a decorated tile stands next to its plain tile";
    }
    // The rays do see the ground: three solid layers on each side, a solid floor, an open top.
    const auto grass = sample("Grass");
    const std::vector<int>& back = grass->RequireSide(VoxelTile::Side::Back).data;
    // A side is stored layer by layer from the bottom, ten entries each: layer 2, position 9 is
    // entry 29, the last solid one, and from entry 30 on all are 0.
    for (int layer = 0; layer < 10; ++layer)
        for (int p = 0; p < 10; ++p) EXPECT_EQ(back[static_cast<std::size_t>(layer * 10 + p)] != 0, layer < 3) << layer << ", " << p;
    for (int v : grass->RequireSide(VoxelTile::Side::Bottom).data) EXPECT_NE(v, 0);
    for (int v : grass->RequireSide(VoxelTile::Side::Top).data) EXPECT_EQ(v, 0);
}

}  // namespace
