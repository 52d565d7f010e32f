// One headless frame of a busy level: the shipped Level-1 as the game builds it (12 x 2 x 12 voxel
// tiles, generated with seed 1), 200 dynamic boxes and spheres driven across it, and a component
// that casts 400 ground rays and runs 100 sphere overlaps in its Update. The frame runs through
// MainLoop::Frame on the null backend at a fixed 1/60 s, so about five frames in six include a
// physics step.
//
//   chunks:1   the level's static geometry merged into chunks (what the game does)
//   chunks:0   every tile collides with its own mesh collider (no merging)
//   sync:1     queries push Transform changes first (Physics::autoSyncTransforms, the default)
//   sync:0     queries trust the poses of the last step
//   rays, overlaps: how many of each the frame runs (400 and 100 in the full frame)
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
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
#include "ShippedLevel.h"

namespace {

using engine::GameObject;

constexpr int Bodies = 200;
constexpr int UnitLayer = 8;

// Where the level stands, for the bodies and the queries.
glm::vec3 levelLowest{0.0f};
glm::vec3 levelHighest{0.0f};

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
        std::uniform_real_distribution<float> x(levelLowest.x, levelHighest.x), z(levelLowest.z, levelHighest.z);
        const float top = levelHighest.y + 2.0f;
        const float depth = levelHighest.y - levelLowest.y + 4.0f;
        const float ground = levelLowest.y + 0.5f * (levelHighest.y - levelLowest.y);
        engine::RaycastHit hit;
        for (int i = 0; i < rays; ++i)
            hits += engine::Physics::Raycast({x(rng), top, z(rng)}, {0.0f, -1.0f, 0.0f}, hit, depth);
        std::array<engine::Collider*, 20> buffer{};
        for (int i = 0; i < overlaps; ++i) {
            const glm::vec3 p{x(rng), ground, z(rng)};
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

// Builds the level and its bodies; returns the number of triangles the level collides with, or
// -1 (with `error` set) when the shipped content is missing.
int BuildLevel(bool chunks, std::string& error) {
    const bench::ShippedLevel level = bench::LoadShippedLevel(chunks ? glm::ivec3(4) : glm::ivec3(0));
    if (!level.generator) {
        error = level.error;
        return -1;
    }
    levelLowest = level.lowest;
    levelHighest = level.highest;
    int triangles = 0;
    for (engine::MeshCollider* collider : level.generator->gameObject()->GetComponentsInChildren<engine::MeshCollider>())
        if (collider->enabled() && collider->sharedMesh()) triangles += static_cast<int>(collider->sharedMesh()->triangleCount());
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(levelLowest.x + 2.0f, levelHighest.x - 2.0f);
    std::uniform_real_distribution<float> z(levelLowest.z + 2.0f, levelHighest.z - 2.0f);
    std::uniform_real_distribution<float> y(levelHighest.y + 1.0f, levelHighest.y + 4.0f), turn(0.0f, 6.28f);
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
    return triangles;
}

void PhysicsFrame(benchmark::State& state) {
    engine::Physics::autoSyncTransforms = state.range(1) != 0;
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    std::string error;
    const int triangles = BuildLevel(state.range(0) != 0, error);
    if (triangles < 0) {
        state.SkipWithError(error.c_str());
        engine::ResetAll();
        return;
    }
    state.counters["levelTriangles"] = static_cast<double>(triangles);
    for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60.0f);  // the bodies land and start driving
    Prober* prober = GameObject::Find("Prober")->GetComponent<Prober>();
    prober->hits = prober->found = 0;
    prober->rays = static_cast<int>(state.range(2));
    prober->overlaps = static_cast<int>(state.range(3));

    for (auto _ : state) loop.Frame(1.0f / 60.0f);

    state.counters["rayHits"] = benchmark::Counter(prober->hits, benchmark::Counter::kAvgIterations);
    state.counters["overlaps"] = benchmark::Counter(prober->found, benchmark::Counter::kAvgIterations);
    engine::ResetAll();
}

BENCHMARK(PhysicsFrame)
    ->ArgNames({"chunks", "sync", "rays", "overlaps"})
    ->Args({1, 1, 400, 100})
    ->Args({0, 1, 400, 100})
    ->Args({1, 0, 400, 100})
    ->Args({1, 0, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Args({1, 0, 400, 0})
    ->Args({1, 0, 0, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What each query pays first while autoSyncTransforms is on: the check of every collider and
// body against its transform, in the same level with nothing moved.
void QuerySync(benchmark::State& state) {
    engine::NullBackend backend;
    engine::MainLoop loop(backend);
    std::string error;
    if (BuildLevel(true, error) < 0) {
        state.SkipWithError(error.c_str());
        engine::ResetAll();
        return;
    }
    for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60.0f);
    for (auto _ : state) engine::Physics::SyncTransforms();
    engine::ResetAll();
}

BENCHMARK(QuerySync)->Unit(benchmark::kMicrosecond);

}  // namespace
