// Level generation: the compute of one whole wave-function-collapse generation, run synchronously
// on the solver the generators drive (no frame waits, no tiles placed), and one full generation
// through the component (variants, grid, placing every tile).
//
//   Solve/synthetic/<variants>   a seeded terrain-like set (face grids of 10 x 10) at 10 x 10 x 10
//   Solve/filled                 tests/fixtures/Locations/Filled: 64 variants that fill 10 x 10 x 10
//                                without holes, so every cell is decided (the goal: 1 ms or less)
//   GenerateNow/filled           the same set through the component, 1,000 tiles instantiated
//   Solve/Level1/<x>x<y>x<z>     data/tilesets/Level1.json, when the content ships it, at the size
//                                of the Level-1 scene's generator and at 10 x 10 x 10
//   GenerateNow/synthetic        the component: variants, solve, 1,000 tiles instantiated
//
// Counters: pops (cells popped by all waves), holes (cells left empty), per_pop (time per pop).
// Each iteration reseeds the shared random generator with its own seed, so iterations differ.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/EngineTypes.h"
#include "engine/app/Subsystems.h"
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
#include "Voltrik/Locations/WfcSolver.h"
#include "Voltrik/RegisterTypes.h"

namespace {

namespace Loc = Voltrik::Locations;
using Loc::VoxelTileData;

constexpr int Edge = 10;

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
}

// A vertical face whose bottom `height` layers are filled: symmetric, so it matches exactly the
// faces of the same height.
Loc::VoxelTileSide Wall(int height, int color) {
    Loc::VoxelTileSide side(Edge);
    for (int layer = 0; layer < height; ++layer)
        for (int p = 0; p < Edge; ++p) side.data[static_cast<std::size_t>(layer * Edge + p)] = color;
    return side;
}

Loc::VoxelTileSide Cap(bool solid, int color) {
    Loc::VoxelTileSide side(Edge);
    if (solid) std::fill(side.data.begin(), side.data.end(), color);
    return side;
}

std::shared_ptr<engine::PrefabAsset> Template(const std::string& name) {
    auto asset = std::make_shared<engine::PrefabAsset>();
    asset->path = "prefabs/Tiles/" + name + ".json";
    asset->root = engine::GameObject::CreateDetached(name);
    asset->root->AddComponent<Loc::VoxelTile>();
    return asset;
}

// Air, a full block, and `turned` tiles of random side heights turned four ways.
struct SyntheticSet {
    std::vector<std::shared_ptr<VoxelTileData>> tiles;
    std::shared_ptr<Loc::TileSet> set = std::make_shared<Loc::TileSet>();
};

SyntheticSet MakeSet(int turned, std::uint32_t seed) {
    std::mt19937 rng(seed);
    SyntheticSet s;
    auto add = [&s](const std::string& name, const int heights[4], bool top, bool bottom, float weight,
                    Loc::VoxelTileRotations rotations) {
        auto t = std::make_shared<VoxelTileData>();
        t->SetName(name);
        t->tile = engine::Prefab<Loc::VoxelTile>(Template(name));
        t->weight = weight;
        t->rotations = rotations;
        t->back = Wall(heights[0], 5);
        t->right = Wall(heights[1], 5);
        t->front = Wall(heights[2], 5);
        t->left = Wall(heights[3], 5);
        t->top = Cap(top, 7);
        t->bottom = Cap(bottom, 7);
        s.tiles.push_back(t);
        s.set->samples.emplace_back(t);
    };
    const int air[4] = {0, 0, 0, 0};
    const int block[4] = {Edge, Edge, Edge, Edge};
    const int half[4] = {5, 5, 5, 5};
    add("Air", air, false, false, 1.0f, Loc::VoxelTileRotations::None);
    add("Block", block, true, true, 1.0f, Loc::VoxelTileRotations::None);
    add("Floor", half, false, true, 1.0f, Loc::VoxelTileRotations::None);
    const int levels[3] = {0, 5, Edge};
    for (int i = 0; i < turned; ++i) {
        int heights[4];
        for (int& h : heights) h = levels[rng() % 3];
        add("T" + std::to_string(i), heights, rng() % 2 == 0, rng() % 2 == 0, 0.2f + 0.1f * static_cast<float>(rng() % 8),
            Loc::VoxelTileRotations::Four);
    }
    return s;
}

// One synchronous generation as LocationGeneratorWfc runs it, without hand-placed tiles, or with
// a start and an exit tile planted as Level1Generator plants them.
std::int64_t Solve(const std::vector<std::shared_ptr<VoxelTileData>>& variants, glm::ivec3 size, int& holes,
                   const std::shared_ptr<VoxelTileData>& start = nullptr,
                   const std::shared_ptr<VoxelTileData>& exit = nullptr) {
    Loc::WfcSolver solver(size, variants);
    std::vector<glm::ivec3> first;
    if (start) {
        const glm::ivec3 s(engine::Random::Range(1, size.x - 1), 0, engine::Random::Range(1, size.z - 1));
        solver.SetCellToTile(s, start);
        const glm::ivec3 e(engine::Random::Range(1, size.x - 1), 0, engine::Random::Range(1, size.z - 1));
        solver.SetCellToTile(e, exit ? exit : start);
        first = {s, e};
        solver.FillUnassigned();
    } else {
        solver.FillUnassigned();
        first = solver.DecidedCells();
    }
    solver.ApplyInitialConstraints();
    solver.RunToEnd(first);
    holes = solver.HoleCount();
    return solver.PopCount();
}

void Report(benchmark::State& state, std::int64_t pops, std::int64_t holes, std::size_t variants) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["variants"] = static_cast<double>(variants);
    state.counters["pops"] = static_cast<double>(pops) / iterations;
    state.counters["holes"] = static_cast<double>(holes) / iterations;
    state.counters["per_pop"] =
        benchmark::Counter(static_cast<double>(pops), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Solves a 10 x 10 x 10 grid once per iteration, each with its own seed; returns the holes.
std::int64_t SolveEach(benchmark::State& state, const std::vector<std::shared_ptr<VoxelTileData>>& variants) {
    std::int64_t pops = 0, holes = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        engine::Random::InitState(++seed);
        int h = 0;
        pops += Solve(variants, {10, 10, 10}, h);
        holes += h;
    }
    Report(state, pops, holes, variants.size());
    return holes;
}

// One whole generation through the component per iteration (variants, solve, tiles placed).
void GenerateEach(benchmark::State& state, const std::shared_ptr<Loc::TileSet>& set) {
    engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
    engine::SceneManager::SetActiveScene(scene);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        engine::GameObject* go = engine::GameObject::Create("Generator");
        auto* generator = go->AddComponent<Loc::LocationGeneratorWfc>();
        generator->tileSet = engine::AssetRef<Loc::TileSet>(set);
        engine::Random::InitState(++seed);
        generator->GenerateNow();
        benchmark::DoNotOptimize(generator->Tiles().size());
        state.PauseTiming();
        engine::Object::DestroyImmediate(go);
        state.ResumeTiming();
    }
    engine::ResetAll();
}

void BM_SolveSynthetic(benchmark::State& state) {
    RegisterOnce();
    SyntheticSet s = MakeSet(static_cast<int>(state.range(0)), 7);
    SolveEach(state, Loc::LocationGeneratorWfc::MakeVariants(*s.set));
}
// 3 + 4 x n variants: 63, 123, 203.
BENCHMARK(BM_SolveSynthetic)->Name("Solve/synthetic")->Arg(15)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_GenerateNowSynthetic(benchmark::State& state) {
    RegisterOnce();
    SyntheticSet s = MakeSet(30, 7);
    GenerateEach(state, s.set);
}
BENCHMARK(BM_GenerateNowSynthetic)->Name("GenerateNow/synthetic")->Unit(benchmark::kMillisecond);

// The filled fixture set, loaded once through the content loader (its assets stay cached).
std::shared_ptr<Loc::TileSet> FilledSet() {
    static const std::shared_ptr<Loc::TileSet> set = [] {
        RegisterOnce();
        engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES "/Locations/Filled");
        return engine::ContentLoader::LoadAsset<Loc::TileSet>("tilesets/Filled.json");
    }();
    return set;
}

void BM_SolveFilled(benchmark::State& state) {
    if (SolveEach(state, Loc::LocationGeneratorWfc::MakeVariants(*FilledSet())) > 0)
        state.SkipWithError("the filled set left holes: its faces no longer fit together");
}
BENCHMARK(BM_SolveFilled)->Name("Solve/filled")->Unit(benchmark::kMillisecond);

void BM_GenerateNowFilled(benchmark::State& state) { GenerateEach(state, FilledSet()); }
BENCHMARK(BM_GenerateNowFilled)->Name("GenerateNow/filled")->Unit(benchmark::kMillisecond);

// The shipped first level, when its content exists: the tile set, and the generator's size and
// planted tiles as the Level-1 scene authors them.
struct ShippedLevel {
    std::shared_ptr<Loc::TileSet> set;
    glm::ivec3 size{10, 10, 10};
    std::shared_ptr<VoxelTileData> start;
    std::shared_ptr<VoxelTileData> exit;
};

const ShippedLevel* Shipped() {
    // Kept to the end of the process on purpose: destroying its assets after the engine's own
    // statics are gone would free them twice.
    static ShippedLevel* level = nullptr;
    static bool tried = false;
    if (tried) return level;
    tried = true;
    RegisterOnce();
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    if (!engine::Content::Exists("tilesets/Level1.json")) return nullptr;
    auto l = std::make_unique<ShippedLevel>();
    l->set = engine::ContentLoader::LoadAsset<Loc::TileSet>("tilesets/Level1.json");
    if (engine::Content::Exists("scenes/Level-1.json")) {
        // Finds the first generator component anywhere in the scene file.
        const nlohmann::json doc = engine::Content::ReadJson("scenes/Level-1.json");
        std::vector<const nlohmann::json*> todo{&doc};
        while (!todo.empty()) {
            const nlohmann::json* j = todo.back();
            todo.pop_back();
            if (j->is_object() && j->contains("type") && (*j)["type"] == Loc::Level1Generator::ClassName) {
                if (j->contains("locationSize")) {
                    const auto& s = (*j)["locationSize"];
                    l->size = {s[0].get<int>(), s[1].get<int>(), s[2].get<int>()};
                }
                if (j->contains("startTile") && (*j)["startTile"].is_string())
                    l->start = engine::ContentLoader::LoadAsset<VoxelTileData>((*j)["startTile"].get<std::string>());
                if (j->contains("exitTile") && (*j)["exitTile"].is_string())
                    l->exit = engine::ContentLoader::LoadAsset<VoxelTileData>((*j)["exitTile"].get<std::string>());
                break;
            }
            if (j->is_structured())
                for (const auto& child : *j) todo.push_back(&child);
        }
    }
    level = l.release();
    return level;
}

void BM_SolveShipped(benchmark::State& state) {
    const ShippedLevel* level = Shipped();
    if (!level) {
        state.SkipWithError("data/tilesets/Level1.json is not there yet");
        return;
    }
    const glm::ivec3 size = state.range(0) ? level->size : glm::ivec3(10, 10, 10);
    const auto variants = Loc::LocationGeneratorWfc::MakeVariants(*level->set);
    std::int64_t pops = 0, holes = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        engine::Random::InitState(++seed);
        int h = 0;
        pops += Solve(variants, size, h, level->start, level->exit);
        holes += h;
    }
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z));
    Report(state, pops, holes, variants.size());
}
BENCHMARK(BM_SolveShipped)->Name("Solve/Level1")->ArgName("shippedSize")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
