// Canvas cost on the offscreen context (Mesa llvmpipe here; CI has 2 cores, so compare with
// `taskset -c 0,1`): the demo scene's UI (about 50 graphics: panels, buttons, a filled bar, a
// clipped scroll list of text rows, a second canvas at scale 2) drawn over a cleared 1280 x 720
// frame. Each iteration runs the canvas renderer and waits for the frame (glFinish).
//
//   UnchangedUi: nothing changes between frames: no mesh build, no upload.
//   OneLabelChanging: one row's text changes every frame: one rasterisation, one mesh build and
//   the re-merge of that row's batch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glad/gl.h>

#include "OffscreenContext.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

struct World {
    std::unique_ptr<engine::GlContext> context;

    World() {
        engine::RegisterEngineTypes();
        context = voltrik_bench::OpenOffscreenContext(Width, Height);
        engine::SceneManager::LoadScene("UIDemo");
    }
    ~World() {
        engine::ResetAll();
        engine::RenderPipeline::ReleaseGpuResources();
    }
};

void DrawUi() {
    engine::Graphics::ClearRenderTarget(true, true, engine::Color::Black());
    engine::CanvasRenderer::Render(Width, Height);
    glFinish();
}

void Report(benchmark::State& state, const World& world, double rebuilds, double uploads) {
    const auto& stats = engine::CanvasRenderer::lastFrame();
    state.counters["graphics"] = stats.graphics;
    state.counters["batches"] = stats.batches;
    state.counters["meshBuildsPerFrame"] = rebuilds / static_cast<double>(state.iterations());
    state.counters["batchUploadsPerFrame"] = uploads / static_cast<double>(state.iterations());
    state.SetLabel(world.context->Description());
}

void UnchangedUi(benchmark::State& state) {
    World world;
    if (!world.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    DrawUi();  // first builds, uploads and compiles outside the timing
    DrawUi();
    double rebuilds = 0, uploads = 0;
    for (auto _ : state) {
        DrawUi();
        rebuilds += engine::CanvasRenderer::lastFrame().meshRebuilds;
        uploads += engine::CanvasRenderer::lastFrame().batchUploads;
    }
    Report(state, world, rebuilds, uploads);
}

void OneLabelChanging(benchmark::State& state) {
    World world;
    if (!world.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    engine::GameObject* row = engine::GameObject::Find("Canvas/Panel/Log/Content/Row3/Label");
    if (row == nullptr) {
        state.SkipWithError("the demo scene has no Row3 label");
        return;
    }
    auto* label = row->GetComponent<engine::Text>();
    DrawUi();
    double rebuilds = 0, uploads = 0;
    int n = 0;
    for (auto _ : state) {
        label->SetText("[03] frame " + std::to_string(++n));
        DrawUi();
        rebuilds += engine::CanvasRenderer::lastFrame().meshRebuilds;
        uploads += engine::CanvasRenderer::lastFrame().batchUploads;
    }
    Report(state, world, rebuilds, uploads);
}

}  // namespace

BENCHMARK(UnchangedUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(OneLabelChanging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
