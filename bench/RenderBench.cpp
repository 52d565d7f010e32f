// Renderer frame cost on the offscreen context (Mesa llvmpipe here; CI has 2 cores, so compare
// with `taskset -c 0,1`). Each iteration renders the whole frame and waits for it (glFinish).
//
//   VoxelTiles: 1,000 tiles of 10 x 10 x 10 one-unit voxels (columns of random height, exposed
//   faces only, palette uvs), three distinct meshes, in a 10 x 10 x 10 arrangement seen whole by
//   a 1280 x 720 camera; Lit shader with its palette, one light, linear fog.
//   Effects: 40 particle systems of 100 billboards and 40 lines over a lit ground.
//   Level1/chunk:<n>: the shipped Level-1 (seed 1) as the game builds it, its tiles merged into
//   chunks of n x n x n cells (0: every tile draws itself), seen whole as the level preview
//   frames it (1280 x 720, 45 degrees, yaw 35, pitch 48).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glad/gl.h>

#include "OffscreenContext.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "ShippedLevel.h"
#include "Voltrik/Editor/OrbitCamera.h"

namespace {

using engine::Color;

// The offscreen context, the RenderCameras calls and the aspect ratio in Level1 share this size,
// so a change here also changes how the level is framed.
constexpr int Width = 1280;
constexpr int Height = 720;

// Each step can be undone, so two different inputs never give the same result, and unsigned
// overflow just wraps. Having no state, it yields the same heights and colours in each run. Zero
// maps to zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A tile of 10 x 10 columns, 1 to 4 voxels high, with the faces a neighbour does not hide.
std::shared_ptr<engine::Mesh> VoxelTile(std::uint32_t seed) {
    constexpr int N = 10;
    int height[N][N];
    // The cell index stays below 100 and seeds are 1000 apart, so tiles of different seeds hash
    // different inputs: seed 1 uses 1000 to 1099, seed 2 uses 2000 to 2099. The remainder 0 to 3
    // plus one gives the height.
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) height[x][z] = 1 + static_cast<int>(Hash(seed * 1000u + static_cast<std::uint32_t>(x * N + z)) % 4u);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    // Appends a one-unit square centred on c. Faces share no vertices, so each keeps its flat
    // normal and its own colour. The normal and up must be perpendicular unit vectors. Because
    // right is derived from them, the winding keeps the same sense relative to the normal in all
    // five directions used below.
    auto quad = [&](glm::vec3 c, glm::vec3 normal, glm::vec3 up, float u) {
        const glm::vec3 right = glm::cross(normal, up);
        // Read before the corners are pushed, so it is the index of the first of them.
        const std::uint32_t first = static_cast<std::uint32_t>(v.size());
        for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
            v.push_back(c + (right * k.x + up * k.y) * 0.5f);
            n.push_back(normal);
            uv.push_back({u, 0.5f});
        }
        t.insert(t.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    };
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z) {
            const int h = height[x][z];
            // Aims at the centre of a texel in the 256-wide palette. Column (0, 0) of height 2
            // gets entry 1 + 2 % 12 = 3, so u = 3.5 / 256. Entries 1 to 12 are used, and all faces
            // of a column share one.
            const float u = (static_cast<float>(1 + (x + z + h) % 12) + 0.5f) / 256.0f;
            // Column centres run from -4.5 to 4.5, so with half a voxel on each side the tile
            // spans -5 to 5 around its origin, and its floor lies at -5.
            const glm::vec3 base(static_cast<float>(x) - 4.5f, -5.0f, static_cast<float>(z) - 4.5f);
            quad(base + glm::vec3(0, static_cast<float>(h), 0), {0, 1, 0}, {0, 0, 1}, u);
            const int dx[4] = {1, -1, 0, 0}, dz[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                const int nx = x + dx[d], nz = z + dz[d];
                // Cells outside the tile count as height 0, so border columns get full sides even
                // where an adjoining tile would cover them.
                const int neighbour = nx >= 0 && nx < N && nz >= 0 && nz < N ? height[nx][nz] : 0;
                const glm::vec3 normal(static_cast<float>(dx[d]), 0, static_cast<float>(dz[d]));
                // Only the part that rises above the neighbour gets faces: height 4 beside height
                // 2 adds quads for y = 2 and y = 3, and an equal or taller neighbour adds none.
                for (int y = neighbour; y < h; ++y)
                    quad(base + glm::vec3(0, static_cast<float>(y) + 0.5f, 0) + normal * 0.5f, normal, {0, 1, 0}, u);
            }
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "VoxelTile";
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// Owns what a render benchmark needs for its run. The context can be null after construction, so
// callers test it before they build or draw anything.
struct World {
    std::unique_ptr<engine::GlContext> context;
    std::unique_ptr<engine::Texture2D> palette;
    std::size_t triangles = 0;

    World() {
        context = voltrik_bench::OpenOffscreenContext(Width, Height);
        engine::SceneManager::CreateScene("Bench");
    }
    ~World() {
        // The order matters: the scene goes first, then the palette its material was given, then
        // the pipeline's GPU resources. Members are destroyed after this body, so the context
        // outlives all three steps.
        engine::ResetAll();
        palette.reset();
        engine::RenderPipeline::ReleaseGpuResources();
    }

    // The far corner of the tile stack is about 208 units from the VoxelTiles camera, inside the
    // far plane and past the fog's start, so fog affects part of that picture.
    void Lighting(glm::vec3 cameraPosition, glm::vec3 target) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->SetPosition(cameraPosition);
        cam->transform()->LookAt(target);
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->farClipPlane = 500.0f;
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({50, 30, 0});
        sun->AddComponent<engine::Light>()->intensity = 0.9f;
        auto* settings = engine::GameObject::Create("Lighting")->AddComponent<engine::RenderSettings>();
        settings->fog = true;
        settings->fogStartDistance = 100.0f;
        settings->fogEndDistance = 400.0f;
    }

    // Call it once per World: the material receives a plain pointer to the palette, and a second
    // call would destroy the texture given to the first material.
    std::shared_ptr<engine::Material> PaletteMaterial() {
        palette = std::make_unique<engine::Texture2D>(256, 1);
        std::vector<Color> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[static_cast<std::size_t>(i)] = {static_cast<float>(Hash(static_cast<std::uint32_t>(i)) % 256u) / 255.0f,
                                                    static_cast<float>(Hash(static_cast<std::uint32_t>(i) + 7u) % 256u) / 255.0f,
                                                    0.5f, 1.0f};
        palette->SetPixels(colours);
        // With point sampling a u at a texel's centre returns exactly that entry, with no blending
        // between unrelated neighbouring colours.
        palette->SetFilterMode(engine::FilterMode::Point);
        palette->Apply();
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Lit"));
        material->SetTexture("_PaletteTex", palette.get());
        material->EnableKeyword("PALETTE");
        return material;
    }
};

void VoxelTiles(benchmark::State& state) {
    World world;
    if (!world.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    world.Lighting({-25, 110, -25}, {50, 30, 50});
    const std::shared_ptr<engine::Material> material = world.PaletteMaterial();
    const std::shared_ptr<engine::Mesh> meshes[3] = {VoxelTile(1), VoxelTile(2), VoxelTile(3)};
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            for (int z = 0; z < 10; ++z) {
                engine::GameObject* tile = engine::GameObject::Create("Tile");
                // The half-tile offset makes the stack fill 0 to 100 on each axis, with adjoining
                // tiles touching.
                tile->transform()->SetPosition({x * 10.0f + 5.0f, y * 10.0f + 5.0f, z * 10.0f + 5.0f});
                // The y term is a multiple of 3, so x and z decide: tiles above one another share
                // a mesh, while neighbours along x or z differ. For (1, 5, 2) the sum is 30, which
                // picks mesh 0.
                const auto& mesh = meshes[(x + y * 3 + z * 7) % 3];
                tile->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
                tile->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
                world.triangles += mesh->triangleCount();
            }
    engine::RenderPipeline::RenderCameras(Width, Height);  // uploads and compiles outside the timing
    // Without this wait, work still queued from the warm-up would be charged to the first timed
    // iteration.
    glFinish();
    for (auto _ : state) {
        engine::RenderPipeline::RenderCameras(Width, Height);
        glFinish();
    }
    // These describe the last frame only, which stands for the others because nothing in the scene
    // changes during the loop.
    state.counters["renderers"] = engine::RenderPipeline::lastDrawnRenderers();
    state.counters["drawCalls"] = engine::RenderPipeline::lastDrawCalls();
    state.counters["triangles"] = static_cast<double>(world.triangles);
    state.SetLabel(world.context->Description());
}

void Effects(benchmark::State& state) {
    World world;
    if (!world.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    world.Lighting({0, 12, -30}, {0, 0, 0});
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Plane);
    ground->transform()->SetLocalScale({6, 1, 6});
    ground->AddComponent<engine::MeshRenderer>();
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Explosion");
        // Lays out 8 columns by 5 rows, 5 units apart and centred on the origin; the integer
        // division picks the row. For i = 13 that is column 5, row 1: x = 7.5, z = -5.
        go->transform()->SetPosition({static_cast<float>(i % 8) * 5.0f - 17.5f, 1.0f, static_cast<float>(i / 8) * 5.0f - 10.0f});
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        // Seeds 1 to 40 make the bursts differ from one another yet repeat from run to run.
        ps->randomSeed = i + 1;
        ps->shape.type = engine::ParticleShapeType::Sphere;
        ps->shape.radius = 0.3f;
        ps->startSpeed = {1, 3};
        ps->startSize = {0.3f, 0.8f};
        ps->startColor = {1.0f, 0.5f, 0.1f, 1.0f};
        // The particles must exist before Simulate can advance them. The timed loop calls only
        // RenderCameras, with no MainLoop frame to step the systems.
        ps->Emit(100);
        ps->Simulate(0.3f);
        auto* line = engine::GameObject::Create("Arc")->AddComponent<engine::LineRenderer>();
        std::vector<glm::vec3> arc;
        // Traces a throw with height 8s - 9.8s² above its start: at s = 0.4 it is about 1.6 up,
        // and from k = 10 the points are below the ground's height. The explosion's position is
        // added because the line sits on a separate object, not a child.
        for (int k = 0; k < 20; ++k) {
            const float s = static_cast<float>(k) * 0.1f;
            arc.push_back(go->transform()->Position() + glm::vec3(s * 4.0f, s * 8.0f - 4.9f * s * s * 2.0f, s * 2.0f));
        }
        line->SetPositions(arc);
        line->startColor = {0.2f, 1.0f, 0.4f, 1.0f};
        line->endColor = {0.2f, 1.0f, 0.4f, 0.0f};
    }
    engine::RenderPipeline::RenderCameras(Width, Height);
    glFinish();
    for (auto _ : state) {
        engine::RenderPipeline::RenderCameras(Width, Height);
        glFinish();
    }
    state.counters["renderers"] = engine::RenderPipeline::lastDrawnRenderers();
    state.counters["drawCalls"] = engine::RenderPipeline::lastDrawCalls();
    state.SetLabel(world.context->Description());
}

void Level1(benchmark::State& state) {
    World world;
    if (!world.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    const bench::ShippedLevel level = bench::LoadShippedLevel(glm::ivec3(static_cast<int>(state.range(0))));
    if (!level.generator) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 45.0f;
    camera->farClipPlane = 400.0f;
    camera->backgroundColor = {0.66f, 0.8f, 0.9f, 1.0f};
    auto* orbit = cam->AddComponent<Voltrik::Editor::OrbitCamera>();
    orbit->yaw = 35.0f;
    orbit->pitch = 48.0f;
    orbit->target = (level.lowest + level.highest) * 0.5f;
    const float vertical = glm::radians(camera->fieldOfView) * 0.5f;
    // The aspect ratio scales the tangent, not the angle: 22.5 degrees vertically becomes about
    // 36.4 horizontally.
    const float horizontal = std::atan(std::tan(vertical) * static_cast<float>(Width) / static_cast<float>(Height));
    // Fits the sphere around the level's box, so the view holds it at any yaw or pitch. Sine is
    // used because the view's edge touches the sphere at a tangent. The narrower half-angle
    // decides: at 22.5 degrees the distance is about 2.61 radii.
    orbit->distance = 0.5f * glm::length(level.highest - level.lowest) / std::sin(std::min(vertical, horizontal));
    orbit->maxDistance = orbit->distance * 2.0f;
    // No MainLoop runs here to update components, so the orbit is applied by hand, after its
    // fields are set and before the first render.
    orbit->Apply();

    engine::RenderPipeline::RenderCameras(Width, Height);
    glFinish();
    for (auto _ : state) {
        engine::RenderPipeline::RenderCameras(Width, Height);
        glFinish();
    }
    std::size_t triangles = 0;
    // Disabled renderers are left out, so geometry that is not drawn does not inflate the count.
    // An enabled one must have a MeshFilter with a mesh, as neither is checked.
    for (engine::MeshRenderer* r : level.generator->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->enabled()) triangles += r->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->triangleCount();
    state.counters["renderers"] = engine::RenderPipeline::lastDrawnRenderers();
    state.counters["drawCalls"] = engine::RenderPipeline::lastDrawCalls();
    state.counters["triangles"] = static_cast<double>(triangles);
    state.SetLabel(world.context->Description());
}

}  // namespace

// Wall time is used because llvmpipe rasterises on other threads, whose work the main thread's CPU
// time would miss.
BENCHMARK(Level1)->ArgName("chunk")->Arg(0)->Arg(2)->Arg(4)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(VoxelTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Effects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
