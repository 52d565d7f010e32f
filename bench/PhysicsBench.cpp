// One headless frame of a busy level: 1,000 static voxel tiles with mesh colliders (one shared
// mesh), 200 dynamic boxes and spheres driven across them, and a component that casts 400 rays
// and runs 100 sphere overlaps in its Update. The frame runs through MainLoop::Frame on the null
// backend at a fixed 1/60 s, so about five frames in six include a physics step.
//
//   sync:1     queries push Transform changes first (Physics::autoSyncTransforms, the default)
//   sync:0     queries trust the poses of the last step
//   rays, overlaps: how many of each the frame runs (400 and 100 in the full frame)
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlatformBackend.h"

namespace {

using engine::GameObject;

constexpr int TileVoxels = 10;
constexpr float Voxel = 0.3f;
constexpr float TileSize = TileVoxels * Voxel;
constexpr int TilesX = 40;
constexpr int TilesZ = 25;
constexpr int Bodies = 200;
constexpr int UnitLayer = 8;

// A 10 x 10 field of voxel columns 1 to 4 voxels high: their top faces and every exposed side.
std::shared_ptr<engine::Mesh> TileMesh() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> height(1, 4);
    int h[TileVoxels][TileVoxels];
    for (auto& row : h)
        for (int& v : row) v = height(rng);
    auto at = [&](int i, int j) { return i < 0 || j < 0 || i >= TileVoxels || j >= TileVoxels ? 0 : h[i][j]; };

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float u) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) {
            vertices.push_back(p);
            uv.emplace_back(u, 0.5f);
        }
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + k);
    };
    const float o = -TileSize * 0.5f;
    for (int i = 0; i < TileVoxels; ++i) {
        for (int j = 0; j < TileVoxels; ++j) {
            const float x0 = o + i * Voxel, x1 = x0 + Voxel, z0 = o + j * Voxel, z1 = z0 + Voxel;
            const float y = h[i][j] * Voxel;
            const float u = (h[i][j] * 16 + 0.5f) / 256.0f;
            quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, u);
            if (float yl = at(i + 1, j) * Voxel; yl < y) quad({x1, yl, z0}, {x1, y, z0}, {x1, y, z1}, {x1, yl, z1}, u);
            if (float yl = at(i - 1, j) * Voxel; yl < y) quad({x0, yl, z1}, {x0, y, z1}, {x0, y, z0}, {x0, yl, z0}, u);
            if (float yl = at(i, j + 1) * Voxel; yl < y) quad({x1, yl, z1}, {x1, y, z1}, {x0, y, z1}, {x0, yl, z1}, u);
            if (float yl = at(i, j - 1) * Voxel; yl < y) quad({x0, yl, z0}, {x0, y, z0}, {x1, y, z0}, {x1, yl, z0}, u);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "BenchTile";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

// The level's components live outside the anonymous namespace: a component class names itself.
namespace physics_bench {

// Keeps a body driving like a unit: a steady push along a slowly turning heading.
class Driver : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Bench.Driver";
    engine::Rigidbody* body = nullptr;
    float heading = 0.0f;

protected:
    void FixedUpdate() override {
        heading += 0.02f;
        body->AddForce(glm::vec3(std::cos(heading), 0.0f, std::sin(heading)) * 4.0f, engine::ForceMode::Acceleration);
    }
};

// The queries of a frame: ground rays as hover points and cursors cast them, sphere scans.
class Prober : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Bench.Prober";
    std::mt19937 rng{11};
    int rays = 400;
    int overlaps = 100;
    int hits = 0;
    int found = 0;

protected:
    void Update() override {
        std::uniform_real_distribution<float> x(0.0f, TilesX * TileSize), z(0.0f, TilesZ * TileSize);
        engine::RaycastHit hit;
        for (int i = 0; i < rays; ++i)
            hits += engine::Physics::Raycast({x(rng), 6.0f, z(rng)}, {0.0f, -1.0f, 0.0f}, hit, 10.0f);
        std::array<engine::Collider*, 20> buffer{};
        for (int i = 0; i < overlaps; ++i) {
            const glm::vec3 p{x(rng), 1.5f, z(rng)};
            // Most scans look for units; some (explosions, spawn areas) take everything.
            const int mask = i % 5 == 0 ? engine::Physics::AllLayers : 1 << UnitLayer;
            found += engine::Physics::OverlapSphereNonAlloc(p, i % 5 == 0 ? 2.0f : 8.0f, buffer, mask);
        }
    }
};

}  // namespace physics_bench

namespace {

using physics_bench::Driver;
using physics_bench::Prober;

// Returns the number of triangles of the shared tile mesh.
std::size_t BuildLevel() {
    const std::shared_ptr<engine::Mesh> mesh = TileMesh();
    GameObject* location = GameObject::Create("Location");
    for (int i = 0; i < TilesX; ++i) {
        for (int j = 0; j < TilesZ; ++j) {
            GameObject* tile = GameObject::Create("Tile");
            tile->transform()->SetParent(location->transform());
            tile->transform()->SetLocalPosition({(i + 0.5f) * TileSize, 0.0f, (j + 0.5f) * TileSize});
            tile->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        }
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(2.0f, TilesX * TileSize - 2.0f), z(2.0f, TilesZ * TileSize - 2.0f);
    std::uniform_real_distribution<float> y(2.0f, 6.0f), turn(0.0f, 6.28f);
    for (int i = 0; i < Bodies; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->layer = UnitLayer;
        go->transform()->SetPosition({x(rng), y(rng), z(rng)});
        if (i % 2 == 0) {
            go->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.6f));
        } else {
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        }
        auto* driver = go->AddComponent<Driver>();
        driver->body = go->AddComponent<engine::Rigidbody>();
        driver->heading = turn(rng);
    }
    GameObject::Create("Prober")->AddComponent<Prober>();
    return mesh->triangleCount();
}

void PhysicsFrame(benchmark::State& state) {
    engine::Physics::autoSyncTransforms = state.range(0) != 0;
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    state.counters["tileTriangles"] = static_cast<double>(BuildLevel());
    for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60.0f);  // the bodies land and start driving
    Prober* prober = GameObject::Find("Prober")->GetComponent<Prober>();
    prober->hits = prober->found = 0;
    prober->rays = static_cast<int>(state.range(1));
    prober->overlaps = static_cast<int>(state.range(2));

    for (auto _ : state) loop.Frame(1.0f / 60.0f);

    state.counters["rayHits"] = benchmark::Counter(prober->hits, benchmark::Counter::kAvgIterations);
    state.counters["overlaps"] = benchmark::Counter(prober->found, benchmark::Counter::kAvgIterations);
    engine::ResetAll();
}

BENCHMARK(PhysicsFrame)
    ->ArgNames({"sync", "rays", "overlaps"})
    ->Args({1, 400, 100})
    ->Args({0, 400, 100})
    ->Args({0, 0, 0})
    ->Args({0, 400, 0})
    ->Args({0, 0, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What each query pays first while autoSyncTransforms is on: the check of every collider and
// body against its transform, in the same level with nothing moved.
void QuerySync(benchmark::State& state) {
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    BuildLevel();
    for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60.0f);
    for (auto _ : state) engine::Physics::SyncTransforms();
    engine::ResetAll();
}

BENCHMARK(QuerySync)->Unit(benchmark::kMicrosecond);

}  // namespace
