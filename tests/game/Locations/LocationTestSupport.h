#pragma once
// Shared pieces of the level generation tests: tile data with hand-written or seeded face grids,
// tile templates made in code, tile sets, generators in a scene, and a fixture that runs frames
// through the real main loop on the null backend and frees every object and asset it made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "Voltrik/Locations/Constraints/AllowInColumn.h"
#include "Voltrik/Locations/Constraints/AllowInRange.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/LocationGeneratorWfc.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTile.h"
#include "Voltrik/Locations/VoxelTileData.h"
#include "Voltrik/Locations/WfcSolver.h"

namespace VoltrikTest {

namespace Loc = Voltrik::Locations;
using Loc::VoxelTile;
using Loc::VoxelTileData;
using Loc::VoxelTileRotations;
using Loc::VoxelTileSide;
using Side = Loc::VoxelTile::Side;

// A square grid from its entries, layer by layer (the edge is the square root of the count).
inline VoxelTileSide Grid(std::vector<int> values) {
    VoxelTileSide side(static_cast<int>(std::lround(std::sqrt(static_cast<double>(values.size())))));
    side.data = std::move(values);
    return side;
}

// A tile template: a root object named `name` carrying a VoxelTile.
inline std::shared_ptr<const engine::PrefabAsset> MakeTemplate(const std::string& name) {
    auto asset = std::make_shared<engine::PrefabAsset>();
    asset->path = "prefabs/Tiles/" + name + ".json";
    asset->root = engine::GameObject::CreateDetached(name);
    asset->root->AddComponent<VoxelTile>();
    return asset;
}

// Faces in the order back, right, front, left, top, bottom.
inline std::shared_ptr<VoxelTileData> MakeTile(const std::string& name, const std::vector<std::vector<int>>& faces,
                                               float weight = 0.5f, VoxelTileRotations rotations = VoxelTileRotations::None) {
    auto tile = std::make_shared<VoxelTileData>();
    tile->SetName(name);
    tile->tile = engine::Prefab<VoxelTile>(MakeTemplate(name));
    tile->weight = weight;
    tile->rotations = rotations;
    tile->back = Grid(faces[0]);
    tile->right = Grid(faces[1]);
    tile->front = Grid(faces[2]);
    tile->left = Grid(faces[3]);
    tile->top = Grid(faces[4]);
    tile->bottom = Grid(faces[5]);
    return tile;
}

// A tile whose six faces are all the same symmetric grid: it matches itself on every side.
inline std::shared_ptr<VoxelTileData> UniformTile(const std::string& name, int color, float weight = 0.5f,
                                                  VoxelTileRotations rotations = VoxelTileRotations::None) {
    const std::vector<int> g(4, color);
    return MakeTile(name, {g, g, g, g, g, g}, weight, rotations);
}

inline std::shared_ptr<Loc::TileSet> MakeSet(const std::vector<std::shared_ptr<VoxelTileData>>& tiles,
                                              float tileSize = 1.0f, float tileScale = 1.0f) {
    auto set = std::make_shared<Loc::TileSet>();
    set->SetName("Set");
    set->tileSize = tileSize;
    set->tileScale = tileScale;
    for (const auto& t : tiles) set->samples.emplace_back(t);
    return set;
}

inline std::shared_ptr<Loc::Constraints::AllowInRange> Range(const std::string& name, glm::ivec3 min, glm::ivec3 max) {
    auto c = std::make_shared<Loc::Constraints::AllowInRange>();
    c->SetName(name);
    c->min = min;
    c->max = max;
    return c;
}

inline std::shared_ptr<Loc::Constraints::AllowInColumn> Column(const std::string& name,
                                                               const std::vector<std::shared_ptr<VoxelTileData>>& allowed) {
    auto c = std::make_shared<Loc::Constraints::AllowInColumn>();
    c->SetName(name);
    std::vector<engine::AssetRef<VoxelTileData>> list;
    for (const auto& t : allowed) list.emplace_back(t);
    c->SetAllowed(std::move(list));
    return c;
}

// A seeded tile set: faces drawn from small pools of 2 x 2 grids so that tiles match often but
// not always (contradictions happen), random weights (some 0), turn settings, and, when asked,
// shared range and column constraints in the common and the per-variant lists.
struct SyntheticOptions {
    int tileCount = 5;
    bool rotations = true;
    bool zeroWeights = true;
    bool constraints = true;
    // Also boxes that are invalid for the grid (they warn on every check).
    bool badBoxes = false;
};

struct SyntheticSet {
    SyntheticSet() = default;
    SyntheticSet(SyntheticSet&&) = default;
    SyntheticSet& operator=(SyntheticSet&&) = default;
    // Column constraints name tiles that list them: break the cycles so everything is freed.
    ~SyntheticSet() {
        for (const auto& c : constraints)
            if (auto* column = dynamic_cast<Loc::Constraints::AllowInColumn*>(c.get())) column->SetAllowed({});
    }

    std::vector<std::shared_ptr<VoxelTileData>> tiles;
    std::vector<std::shared_ptr<Loc::Constraints::Constraint>> constraints;
    std::shared_ptr<Loc::TileSet> set;
};

inline SyntheticSet MakeSyntheticSet(std::uint32_t seed, const SyntheticOptions& options = {}) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    static const std::vector<std::vector<int>> vertical = {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 1, 1}};
    static const std::vector<std::vector<int>> horizontal = {{3, 3, 3, 3}, {3, 4, 3, 4}, {4, 4, 3, 3}};
    static const float weights[] = {0.2f, 0.5f, 0.8f, 1.0f, 0.35f};
    SyntheticSet s;
    for (int i = 0; i < options.tileCount; ++i) {
        std::vector<std::vector<int>> faces;
        // The plain grid half of the time, so that sets fill grids often enough.
        for (int f = 0; f < 4; ++f)
            faces.push_back(vertical[static_cast<std::size_t>(pick(2) == 0 ? 0 : pick(static_cast<int>(vertical.size())))]);
        for (int f = 0; f < 2; ++f)
            faces.push_back(horizontal[static_cast<std::size_t>(pick(2) == 0 ? 0 : pick(static_cast<int>(horizontal.size())))]);
        float weight = weights[pick(5)];
        if (options.zeroWeights && pick(8) == 0) weight = 0.0f;
        const auto rotations = options.rotations ? static_cast<VoxelTileRotations>(pick(3)) : VoxelTileRotations::None;
        s.tiles.push_back(MakeTile("T" + std::to_string(i), faces, weight, rotations));
    }
    if (options.constraints) {
        // Shared objects: each may sit in several lists.
        s.constraints.push_back(Range("Low", {0, 0, 0}, {-1, 1, -1}));
        s.constraints.push_back(Range("Inner", {1, 0, 1}, {-2, -1, -2}));
        s.constraints.push_back(Range("High", {0, -2, 0}, {-1, -1, -1}));
        if (options.badBoxes) s.constraints.push_back(Range("Bad", {3, 0, 0}, {1, -1, -1}));
        std::vector<std::shared_ptr<VoxelTileData>> some;
        for (const auto& t : s.tiles)
            if (pick(2) == 0) some.push_back(t);
        s.constraints.push_back(Column("Column", some));
        s.constraints.push_back(Column("Nothing", {}));
        for (const auto& t : s.tiles) {
            VoxelTileData::ConstraintList* lists[] = {&t->constraints, &t->constraints0, &t->constraints90,
                                                      &t->constraints180, &t->constraints270};
            for (VoxelTileData::ConstraintList* list : lists) {
                if (pick(4) != 0) continue;
                const std::size_t which = static_cast<std::size_t>(pick(static_cast<int>(s.constraints.size())));
                // The empty column empties whole columns: keep it rare.
                if (s.constraints[which]->GetName() == "Nothing" && pick(3) != 0) continue;
                list->emplace_back(s.constraints[which]);
            }
        }
    }
    s.set = MakeSet(s.tiles);
    return s;
}

// Every test runs in a scene "Level" and frees what it made.
class LocationTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::SceneManager::CreateScene("Level");
        engine::SceneManager::SetActiveScene(scene);
        engine::Random::InitState(1);
    }

    void TearDown() override { EngineTest::TearDown(); }

    template <class T = Loc::LocationGeneratorWfc>
    T* MakeGenerator(std::shared_ptr<Loc::TileSet> set, glm::ivec3 size, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject* go = engine::GameObject::Create("Generator");
        go->transform()->SetPosition(position);
        T* generator = go->AddComponent<T>();
        if (set) generator->tileSet = engine::AssetRef<Loc::TileSet>(std::move(set));
        generator->locationSize = size;
        return generator;
    }

    // Runs frames until the task is done (at most `maxFrames`); returns the frames run.
    int RunUntilDone(engine::Task<void>& task, int maxFrames = 100000) {
        int frames = 0;
        while (!task.IsDone() && frames < maxFrames) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Live children of an object that are not marked for destruction.
    static int StandingChildren(const engine::GameObject* go) {
        int n = 0;
        for (std::size_t i = 0; i < go->ChildCount(); ++i) n += go->GetChild(i)->IsDestroyPending() ? 0 : 1;
        return n;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace VoltrikTest
