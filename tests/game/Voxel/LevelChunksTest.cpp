// Merged level geometry: faces hidden between neighbouring tiles are dropped (and only those),
// ray hits on the merged colliders report what they reported on the tiles, tiles that carry more
// than a plain voxel tile stay on their own, and generated levels merge the same way every time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Light.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/Voxel/LevelChunks.h"
#include "Voltrik/Locations/Voxel/VoxelMesher.h"
#include "Voltrik/Locations/Voxel/VoxelModel.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"
#include "Voltrik/Locations/VoxelTile.h"

namespace {

using Voltrik::Locations::LevelChunks;
using Voltrik::Locations::VoxelModel;
using Voltrik::Locations::VoxelModelLibrary;
using Voltrik::Locations::VoxelTile;

// Tiles of 2 x 2 x 2 voxels of edge 1, each voxel of the solid tile in its own colour.
const char* const SolidModel = "size 2 2 2\nlayer 0\n34\n12\nlayer 1\n78\n56\n";
const char* const HalfModel = "size 2 2 2\nlayer 0\n11\n11\n";        // the bottom layer only
const char* const StepModel = "size 2 2 2\nlayer 0\n.2\n.2\nlayer 1\n.2\n.2\n";  // the x = 1 half only
const char* const EmptyModel = "size 2 2 2\n";

class LevelChunksTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("voltrik-chunks-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "models");
        engine::Content::SetRoot(root_.string());
        VoxelModelLibrary::Clear();
        Write("Solid", SolidModel);
        Write("Half", HalfModel);
        Write("Step", StepModel);
        Write("Empty", EmptyModel);
        level_ = engine::GameObject::Create("Tiles")->transform();
    }
    void TearDown() override {
        EngineTest::TearDown();
        VoxelModelLibrary::Clear();
        std::filesystem::remove_all(root_);
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "models" / (name + ".voxels")) << text;
    }

    // A plain voxel tile under the level at `position`, turned by `yaw` degrees about y: a cube of
    // edge 2 (times `scale`) of `dimension` voxels a side.
    VoxelTile* Tile(const std::string& model, glm::vec3 position, float yaw = 0.0f, int dimension = 2, float scale = 1.0f) {
        engine::GameObject* go = engine::GameObject::Create(model);
        go->transform()->SetParent(level_, false);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        go->transform()->SetLocalScale(glm::vec3(scale));
        auto* tile = go->AddComponent<VoxelTile>();
        tile->SetTileSize(2.0f);
        tile->SetTileDimension(dimension);
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material_);
        go->AddComponent<engine::MeshCollider>();
        auto voxels = std::make_unique<VoxelModel>();
        voxels->model = "models/" + model + ".voxels";
        go->AddComponent(std::move(voxels));
        tiles_.emplace_back(tile);
        return tile;
    }

    LevelChunks::Result Merge(glm::ivec3 chunkCells = glm::ivec3(4)) {
        return LevelChunks::Build(*level_, tiles_, chunkCells);
    }

    // Area of the drawn chunk faces lying in the plane x = `x` whose normal points along `side`.
    static float AreaOnPlane(const LevelChunks::Result& merged, float x, float side) {
        float area = 0.0f;
        for (engine::GameObject* chunk : merged.chunks) {
            const engine::Mesh& mesh = *chunk->GetComponent<engine::MeshFilter>()->sharedMesh();
            const auto& v = mesh.vertices();
            const auto& t = mesh.triangles();
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
                if (std::fabs(a.x - x) > 1e-4f || std::fabs(b.x - x) > 1e-4f || std::fabs(c.x - x) > 1e-4f) continue;
                if (mesh.normals()[t[i]].x * side <= 0.0f) continue;
                area += 0.5f * glm::length(glm::cross(b - a, c - a));
            }
        }
        return area;
    }

    std::filesystem::path root_;
    engine::Transform* level_ = nullptr;
    std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>(nullptr);
    std::vector<engine::Ref<VoxelTile>> tiles_;
};

TEST_F(LevelChunksTest, FacesCoveredByTheNeighboursSolidVoxelsAreDroppedAndNoOthers) {
    // The left tile spans x -1..1, the right one 1..3: their faces meet in the plane x = 1, whose
    // side of each tile is 2 x 2 voxels (area 4).
    struct Case {
        const char* left;
        const char* right;
        float rightYaw;
        float facingRight;  // area of the left tile's faces in the plane that stay drawn
        float facingLeft;   // and of the right tile's
    };
    const Case cases[] = {
        {"Solid", "Solid", 0.0f, 0.0f, 0.0f},    // solid against solid: both hidden
        {"Solid", "Empty", 0.0f, 4.0f, 0.0f},    // beside empty space: kept
        {"Solid", "Half", 0.0f, 2.0f, 0.0f},     // a partial face: its upper row is open
        {"Half", "Solid", 0.0f, 0.0f, 2.0f},
        {"Solid", "Step", 0.0f, 4.0f, 0.0f},     // the step's solid half is away from the plane
        {"Solid", "Step", 180.0f, 0.0f, 0.0f},   // turned, it covers the whole face
        {"Step", "Solid", 90.0f, 0.0f, 2.0f},    // turned a quarter, it covers half of it
    };
    for (const glm::ivec3 chunkCells : {glm::ivec3(4), glm::ivec3(1)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.left) + " | " + c.right + " turned " + std::to_string(c.rightYaw) +
                         ", chunks of " + std::to_string(chunkCells.x));
            const float leftYaw = std::string(c.left) == "Step" ? c.rightYaw : 0.0f;
            const float rightYaw = std::string(c.left) == "Step" ? 0.0f : c.rightYaw;
            VoxelTile* left = Tile(c.left, {0, 0, 0}, leftYaw);
            VoxelTile* right = Tile(c.right, {2, 0, 0}, rightYaw);
            const LevelChunks::Result merged = Merge(chunkCells);
            EXPECT_EQ(merged.mergedTiles, 2);
            EXPECT_NEAR(AreaOnPlane(merged, 1.0f, +1.0f), c.facingRight, 1e-4f);
            EXPECT_NEAR(AreaOnPlane(merged, 1.0f, -1.0f), c.facingLeft, 1e-4f);
            // The outer faces stay: the left tile's far side is whole wherever it has voxels.
            const float farSide = std::string(c.left) == "Solid" ? 4.0f : (std::string(c.left) == "Half" ? 2.0f : -1.0f);
            if (farSide > 0.0f) {
                EXPECT_NEAR(AreaOnPlane(merged, -1.0f, -1.0f), farSide, 1e-4f);
            }

            // The tiles stay as objects; the chunks draw and collide for them.
            for (VoxelTile* tile : {left, right}) {
                EXPECT_FALSE(tile->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
                EXPECT_FALSE(tile->gameObject()->GetComponent<engine::MeshCollider>()->enabled());
            }
            for (engine::GameObject* chunk : merged.chunks) {
                EXPECT_EQ(chunk->transform()->Parent(), level_);
                EXPECT_EQ(chunk->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material_);
                EXPECT_TRUE(chunk->GetComponent<engine::MeshCollider>()->sharedMesh());
                engine::Object::DestroyImmediate(chunk);
            }
            engine::Object::DestroyImmediate(left->gameObject());
            engine::Object::DestroyImmediate(right->gameObject());
            tiles_.clear();
        }
    }
}

TEST_F(LevelChunksTest, RayHitsOnTheChunksMatchTheHitsOnTheTiles) {
    // A 3 x 2 x 3 block of tiles in random colours and turns, with holes; voxels of edge 1 either
    // way: 2 to a tile at scale 1 under a level at the origin, or 3 to a tile at scale 1.5 under a
    // level that is moved and turned.
    struct Case {
        int dimension;
        float scale;
        glm::vec3 levelPosition;
        float levelYaw;
    };
    for (const Case c : {Case{2, 1.0f, glm::vec3(0.0f), 0.0f}, Case{3, 1.5f, glm::vec3(5.0f, 1.0f, -3.0f), 90.0f}}) {
        SCOPED_TRACE("tiles of " + std::to_string(c.dimension) + " voxels");
        level_->SetPosition(c.levelPosition);
        level_->SetRotation(glm::angleAxis(glm::radians(c.levelYaw), glm::vec3(0, 1, 0)));
        std::mt19937 rng(5);
        const int n = c.dimension;
        const std::string names[] = {"A" + std::to_string(n), "B" + std::to_string(n), "C" + std::to_string(n)};
        for (const std::string& name : names) {
            std::string text = "size " + std::to_string(n) + " " + std::to_string(n) + " " + std::to_string(n) + "\n";
            for (int y = 0; y < n; ++y) {
                text += "layer " + std::to_string(y) + "\n";
                for (int row = 0; row < n; ++row) {
                    for (int x = 0; x < n; ++x) text += rng() % 4 == 0 ? '.' : static_cast<char>('1' + rng() % 9);
                    text += "\n";
                }
            }
            Write(name, text);
        }
        const float step = 2.0f * c.scale;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 3; ++z)
                    Tile(names[rng() % 3], step * glm::vec3(x, y, z), 90.0f * static_cast<float>(rng() % 4), n, c.scale);

        // Rays from outside the block towards it, from above, from the sides and slanting, away
        // from voxel edges; laid out in the level's frame.
        struct Ray {
            glm::vec3 origin, direction;
        };
        std::vector<Ray> rays;
        const float corner = -0.5f * step;
        std::uniform_int_distribution<int> across(-1, 3 * n), up(-1, 2 * n);
        auto offEdge = [&](std::uniform_int_distribution<int>& cells) {
            return corner + static_cast<float>(cells(rng)) + 0.1f + 0.8f * static_cast<float>(rng() % 1000) / 1000.0f;
        };
        const float top = corner + 2.0f * step + 3.0f, side = corner - 3.0f, far = corner + 3.0f * step + 3.0f;
        for (int i = 0; i < 150; ++i) {
            rays.push_back({{offEdge(across), top, offEdge(across)}, {0, -1, 0}});
            rays.push_back({{side, offEdge(up), offEdge(across)}, {1, 0, 0}});
            rays.push_back({{offEdge(across), offEdge(up), far}, {0, 0, -1}});
            rays.push_back({{offEdge(across), top, offEdge(across)}, glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f))});
        }
        auto cast = [&] {
            engine::Physics::SyncTransforms();
            std::vector<engine::RaycastHit> hits(rays.size());
            std::vector<bool> hit(rays.size());
            for (std::size_t i = 0; i < rays.size(); ++i)
                hit[i] = engine::Physics::Raycast(level_->TransformPoint(rays[i].origin),
                                                  level_->TransformDirection(rays[i].direction), hits[i], 40.0f);
            return std::make_pair(hit, hits);
        };
        const auto [tileHit, onTiles] = cast();
        const LevelChunks::Result merged = Merge(glm::ivec3(2, 1, 2));
        EXPECT_EQ(merged.mergedTiles, 18);
        EXPECT_GT(merged.chunks.size(), 1u);
        const auto [chunkHit, onChunks] = cast();

        int hits = 0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            SCOPED_TRACE("ray " + std::to_string(i));
            ASSERT_EQ(tileHit[i], chunkHit[i]);
            if (!tileHit[i]) continue;
            ++hits;
            const engine::RaycastHit& a = onTiles[i];
            const engine::RaycastHit& b = onChunks[i];
            EXPECT_NEAR(a.distance, b.distance, 1e-4f);
            EXPECT_NEAR(glm::length(a.point - b.point), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(a.normal - b.normal), 0.0f, 1e-4f);
            EXPECT_EQ(static_cast<int>(a.textureCoord.x * 256.0f), static_cast<int>(b.textureCoord.x * 256.0f));
            EXPECT_NE(static_cast<int>(b.textureCoord.x * 256.0f), 0);
            EXPECT_EQ(a.collider->gameObject()->transform()->Parent(), level_);
            EXPECT_EQ(b.collider->gameObject()->transform()->Parent(), level_);
            EXPECT_EQ(b.collider->gameObject()->GetComponent<VoxelTile>(), nullptr) << "a chunk, not a tile";
        }
        EXPECT_GT(hits, 250);

        for (engine::GameObject* chunk : merged.chunks) engine::Object::DestroyImmediate(chunk);
        for (const auto& tile : tiles_) engine::Object::DestroyImmediate(tile->gameObject());
        tiles_.clear();
        VoxelModelLibrary::Clear();
    }
}

TEST_F(LevelChunksTest, TilesThatCarryMoreStayOnTheirOwnAndKeepTheirNeighboursFaces) {
    Tile("Solid", {0, 0, 0});
    VoxelTile* lit = Tile("Solid", {2, 0, 0});
    lit->gameObject()->AddComponent<engine::Light>();
    VoxelTile* trigger = Tile("Solid", {-2, 0, 0});
    trigger->gameObject()->GetComponent<engine::MeshCollider>()->SetIsTrigger(true);
    VoxelTile* own = Tile("Solid", {0, 2, 0});
    own->gameObject()->GetComponent<engine::MeshRenderer>()->material();  // a material instance of its own
    VoxelTile* off = Tile("Solid", {0, 0, 2});
    off->transform()->SetLocalPosition({0.5f, 0.0f, 2.0f});  // off the voxel lattice
    VoxelTile* tilted = Tile("Solid", {0, 0, -2});
    tilted->transform()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));

    const LevelChunks::Result merged = Merge();
    EXPECT_EQ(merged.mergedTiles, 1);
    for (VoxelTile* tile : {lit, trigger, own, off, tilted}) {
        SCOPED_TRACE(tile->gameObject()->GetName());
        EXPECT_TRUE(tile->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_TRUE(tile->gameObject()->GetComponent<engine::MeshCollider>()->enabled());
    }
    // The one merged tile is drawn whole: nothing next to it merged, so nothing hides its faces.
    ASSERT_EQ(merged.chunks.size(), 1u);
    EXPECT_NEAR(AreaOnPlane(merged, 1.0f, +1.0f), 4.0f, 1e-4f);
    EXPECT_NEAR(AreaOnPlane(merged, -1.0f, -1.0f), 4.0f, 1e-4f);
}

TEST_F(LevelChunksTest, TheGeneratorChecksChunkSize) {
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    engine::SceneManager::LoadScene("Level-1");
    auto* generator = engine::GameObject::Find("Level")->GetComponent<Voltrik::Locations::Level1Generator>();
    ASSERT_NE(generator, nullptr);
    generator->chunkSize = {4, 0, 4};
    try {
        generator->GenerateNow();
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("[Level][Voltrik.Locations.Level1Generator] field \"chunkSize\": (4, 0, 4)"),
                  std::string::npos)
            << e.what();
    }
    // All zero: the tiles draw and collide on their own.
    generator->chunkSize = glm::ivec3(0);
    generator->GenerateNow();
    EXPECT_TRUE(generator->Chunks().empty());
    for (const auto& tile : generator->Tiles()) {
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
        EXPECT_TRUE(tile->gameObject()->GetComponent<engine::MeshCollider>()->enabled());
    }
    engine::ContentLoader::ClearCaches();
}

// The shipped level: every plain tile merges (tiles that carry objects, the exit zone and units,
// keep drawing themselves), a third or more of the drawn triangles go, and the same
// seed gives the same chunks; a new generation replaces the chunks of the last one.
TEST_F(LevelChunksTest, TheShippedLevelMergesTheSameWayForTheSameSeed) {
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    engine::SceneManager::LoadScene("Level-1");
    engine::GameObject* level = engine::GameObject::Find("Level");
    auto* generator = level->GetComponent<Voltrik::Locations::Level1Generator>();
    ASSERT_NE(generator, nullptr);

    auto generate = [&](std::uint64_t seed) {
        engine::Random::InitState(seed);
        generator->GenerateNow();
        Frame();  // the last generation's tiles and chunks leave
        std::vector<std::string> chunks;
        std::size_t tileTriangles = 0, chunkTriangles = 0;
        for (const auto& tile : generator->Tiles()) {
            const bool carries = tile->transform()->ChildCount() > 0;
            EXPECT_EQ(tile->gameObject()->GetComponent<engine::MeshRenderer>()->enabled(), carries)
                << tile->gameObject()->GetName();
            tileTriangles += tile->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->triangleCount();
        }
        for (const auto& chunk : generator->Chunks()) {
            const engine::Mesh& mesh = *chunk->GetComponent<engine::MeshFilter>()->sharedMesh();
            chunkTriangles += mesh.triangleCount();
            std::uint64_t hash = 1469598103934665603ull;
            for (const glm::vec3& v : mesh.vertices())
                for (int a = 0; a < 3; ++a) hash = (hash ^ static_cast<std::uint64_t>(std::lround(v[a] * 1000.0f))) * 1099511628211ull;
            for (const glm::vec2& uv : mesh.uv()) hash = (hash ^ static_cast<std::uint64_t>(uv.x * 256.0f)) * 1099511628211ull;
            chunks.push_back(chunk->GetName() + " " + std::to_string(hash));
        }
        EXPECT_EQ(level->transform()->ChildCount(), generator->Tiles().size() + generator->Chunks().size());
        EXPECT_LT(static_cast<double>(chunkTriangles), 0.67 * static_cast<double>(tileTriangles));
        return chunks;
    };
    const std::vector<std::string> first = generate(3);
    EXPECT_FALSE(first.empty());
    EXPECT_NE(generate(4), first);
    EXPECT_EQ(generate(3), first);
    engine::ContentLoader::ClearCaches();
    VoxelModelLibrary::Clear();
}

}  // namespace
