// Canvas cost on the offscreen context (Mesa llvmpipe here; CI has 2 cores, so compare with
// `taskset -c 0,1`): the demo scene's UI (about 50 graphics: panels, buttons, a filled bar, a
// clipped scroll list of text rows, a second canvas at scale 2) drawn over a cleared 1280 x 720
// frame. Each iteration runs the canvas renderer and waits for the frame (glFinish).
//
//   UnchangedUi: nothing changes between frames: no mesh build, no upload.
//   OneLabelChanging: one row's text changes every frame: one rasterisation, one mesh build and
//   the re-merge of that row's batch.
//
// Whole frames of the game's UI (MainLoop::Frame at a fixed 1/60 s: updates, tasks, the GUI pass
// in which the blocks refresh, the canvas draw, then glFinish), in frames per second:
//   Gallery/live: the UIGallery scene as shipped: its progress bar and value bar move, so their
//   rectangles, the bar's text and tint change every frame.
//   Gallery/still: the same with its demo component disabled: nothing changes.
//   Gallery/canvasOnly: the still gallery's canvas draw alone (CanvasRenderer::Render).
//   OptionsMenu: a typical menu, about 30 blocks with shadows and 17 labels (a panel, four tab
//   headers, twelve rows each with a label and a toggle of track and knob), unchanged.
// Counters per frame: meshBuilds (graphic meshes built), batchUploads (merged meshes uploaded),
// textureUploads (2D texture texels sent to the GPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <glad/gl.h>
#include <sys/resource.h>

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
#include "engine/app/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "Tessaro/Block/Block.h"
#include "Voltrik/RegisterTypes.h"
#include "Voltrik/UI/Gallery/GalleryDemo.h"
#include "Voltrik/UI/Toggle/Toggle.h"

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

struct GameUi {
    std::unique_ptr<engine::GlContext> context;
    voltrik_bench::OffscreenFrameBackend backend{Width, Height};
    engine::MainLoop loop{backend};

    GameUi() {
        engine::RegisterEngineTypes();
        Voltrik::RegisterTypes();
        context = voltrik_bench::OpenOffscreenContext(Width, Height);
    }
    ~GameUi() {
        engine::ResetAll();
        engine::RenderPipeline::ReleaseGpuResources();
    }
    void Frame() { loop.Frame(1.0f / 60.0f); }
};

// CPU time of every thread of the process (the rasteriser's too): on a loaded machine a steadier
// measure of a frame's work than the wall clock.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs `frame` per iteration and reports frames per second and what each frame rebuilt.
template <class F>
void MeasureFrames(benchmark::State& state, const GameUi& ui, F&& frame) {
    for (int i = 0; i < 3; ++i) frame();  // first builds, uploads and shader compiles
    const double cpu0 = ProcessCpuSeconds();
    const std::uint64_t rebuilds0 = engine::Graphic::TotalRebuilds();
    const std::uint64_t textures0 = engine::Texture2D::TotalUploads();
    double uploads = 0;
    for (auto _ : state) {
        frame();
        uploads += engine::CanvasRenderer::lastFrame().batchUploads;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpuMsAllThreads"] = (ProcessCpuSeconds() - cpu0) * 1000.0 / n;
    const auto& stats = engine::CanvasRenderer::lastFrame();
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["graphics"] = stats.graphics;
    state.counters["batches"] = stats.batches;
    state.counters["meshBuilds"] = static_cast<double>(engine::Graphic::TotalRebuilds() - rebuilds0) / n;
    state.counters["batchUploads"] = uploads / n;
    state.counters["textureUploads"] = static_cast<double>(engine::Texture2D::TotalUploads() - textures0) / n;
    state.SetLabel(ui.context->Description());
}

void Gallery(benchmark::State& state) {
    GameUi ui;
    if (!ui.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    engine::SceneManager::LoadScene("UIGallery");
    const int mode = static_cast<int>(state.range(0));  // 0 live, 1 still, 2 the canvas alone
    if (mode > 0) {
        ui.Frame();  // the demo opens the drop-down in its first frame
        engine::GameObject::Find("Gallery")->GetComponent<Voltrik::UI::GalleryDemo>()->SetEnabled(false);
    }
    if (mode == 2) {
        MeasureFrames(state, ui, [] { DrawUi(); });
    } else {
        MeasureFrames(state, ui, [&] { ui.Frame(); });
    }
}

// A block of `size` at `pos` (from the parent's centre) under `parent`.
Tessaro::Tessaro1::Block* MenuBlock(engine::GameObject* parent, const char* name, glm::vec2 pos, glm::vec2 size,
                                   engine::Color color, float radius) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    auto* b = go->AddComponent<Tessaro::Tessaro1::Block>();
    b->SetBackgroundColor(color);
    b->border.SetRadius({radius, radius, radius, radius});
    return b;
}

engine::Text* MenuLabel(engine::GameObject* parent, const std::string& text, glm::vec2 pos, glm::vec2 size, int fontSize) {
    engine::GameObject* go = engine::GameObject::CreateUI("Label");
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetVerticalAlignment(engine::VerticalAlignment::Middle);
    return t;
}

void OptionsMenu(benchmark::State& state) {
    GameUi ui;
    if (!ui.context) {
        state.SkipWithError("no offscreen OpenGL 3.3 context");
        return;
    }
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menu"));
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* full = dynamic_cast<engine::RectTransform*>(canvas->transform());
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};

    Tessaro::Tessaro1::Block* panel = MenuBlock(canvas, "Panel", {0, 0}, {560, 660}, {0.11f, 0.13f, 0.2f, 1}, 16);
    panel->shadow.SetColor({0, 0, 0, 0.5f});
    panel->shadow.SetBlur(24);
    panel->shadow.SetPosition({0, -8});
    panel->SetExpansion({40, 40});
    engine::GameObject* p = panel->gameObject();
    MenuLabel(p, "Options", {0, 300}, {500, 36}, 24);
    const char* tabs[] = {"Video", "Audio", "Controls", "Game"};
    for (int i = 0; i < 4; ++i) {
        Tessaro::Tessaro1::Block* tab = MenuBlock(p, "Tab", {-195.0f + 130.0f * static_cast<float>(i), 250}, {120, 34},
                                                  {0.16f, 0.23f, 0.4f, 1}, 8);
        tab->shadow.SetColor({0, 0, 0, 0.35f});
        tab->shadow.SetBlur(6);
        tab->SetExpansion({8, 8});
        MenuLabel(tab->gameObject(), tabs[i], {0, 0}, {100, 30}, 14)->SetAlignment(engine::TextAlignment::Center);
    }
    for (int r = 0; r < 12; ++r) {
        const float y = 200.0f - 42.0f * static_cast<float>(r);
        MenuLabel(p, "Setting number " + std::to_string(r + 1), {-120, y}, {260, 30}, 14);
        Tessaro::Tessaro1::Block* track = MenuBlock(p, "Toggle", {200, y}, {44, 24}, {0.05f, 0.07f, 0.13f, 1}, 12);
        track->border.SetColor({0.23f, 0.28f, 0.4f, 1});
        track->border.SetWidth(1);
        track->gameObject()->AddComponent<engine::Button>();
        Tessaro::Tessaro1::Block* knob = MenuBlock(track->gameObject(), "Handle", {0, 0}, {18, 18}, {1, 0, 0, 1}, 9);
        knob->shadow.SetColor({0, 0, 0, 0.4f});
        knob->shadow.SetBlur(3);
        knob->shadow.SetPosition({0, -1});
        knob->SetExpansion({6, 6});
        track->gameObject()->AddComponent<Voltrik::UI::Toggle>()->handlePosition = 11;
    }
    MeasureFrames(state, ui, [&] { ui.Frame(); });
}

}  // namespace

BENCHMARK(Gallery)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OptionsMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(UnchangedUi)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(OneLabelChanging)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
