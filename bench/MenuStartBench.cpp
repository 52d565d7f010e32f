// The game's start into its main menu on the offscreen context (Mesa llvmpipe here; compare with
// `LP_NUM_THREADS=2 taskset -c 0,1`), 1280 x 720: one iteration boots the shipped boot scene and
// runs whole frames (MainLoop::Frame at a fixed 1/60 s, each drawn and waited for) until the
// loading overlay hides over the menu. The part that matters to a player is the stretch from
// "Level-0" loaded to the overlay hidden (0.9 s of fill and 1 s of hold, 114 frames), under which
// the menu's backdrop generates its first level.
//
//   show:1  the menu as shipped: its backdrop generates a level and starts its show
//   show:0  the backdrop's show object switched off as the scene loads: the bare scene
//   paced:0 the frames run back to back at 1/60 s of game time each (a headless run)
//   paced:1 as a player's window runs them: at most 60 a second, each frame's game time the real
//           time since the last one (at most 0.25 s), so the fill and hold take real time
//
// PlayStart times the other start a player waits for, from Play to a playable level.
//
// Counters (per start, over that stretch): frames, workMs (the frames' work end to end), wallMs
// (real time from the load to the overlay hidden), worstFrameMs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>


#include "OffscreenContext.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Subsystems.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/RenderPipeline.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"
#include "Voltrik/RegisterTypes.h"
#include "Voltrik/Screens/GameScreen/GameScreen.h"
#include "Voltrik/Screens/LoadingScreen.h"
#include "Voltrik/Screens/RootScreen/RootScreen.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

bool OverlayShown() {
    auto* ui = Voltrik::Managers::MainManager::GetManager<Voltrik::Managers::UIManager>();
    return ui && ui->overlay && ui->overlay->gameObject()->activeSelf();
}

using Clock = std::chrono::steady_clock;

struct RunFigures {
    double frames = 0, work = 0, wall = 0, worst = 0;
};

// Runs whole frames until `done` holds after one (at most 600): back to back at 1/60 s of game
// time, or paced as a 60 Hz window paces them. Adds what it measured to `figures`.
template <class Done>
void RunFrames(engine::MainLoop& loop, bool paced, RunFigures& figures, Done done) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const auto start = Clock::now();
    auto last = start;
    auto deadline = start;
    for (int i = 0; i < 600; ++i) {
        const auto begin = Clock::now();
        const float delta = paced ? std::min(std::chrono::duration<float>(begin - last).count(), 0.25f) : 1.0f / 60.0f;
        last = begin;
        loop.Frame(i == 0 && paced ? 1.0f / 60.0f : delta);
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        figures.frames += 1;
        figures.work += seconds;
        figures.worst = std::max(figures.worst, seconds);
        if (done()) break;
        if (!paced) continue;
        deadline += period;
        if (deadline + period < Clock::now()) deadline = Clock::now();
        std::this_thread::sleep_until(deadline);
    }
    figures.wall += std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, const RunFigures& f) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = f.frames / n;
    state.counters["workMs"] = f.work * 1000.0 / n;
    state.counters["wallMs"] = f.wall * 1000.0 / n;
    state.counters["worstFrameMs"] = f.worst * 1000.0;
}

// The game's types and content, and the context it draws into; null (the benchmark skipped) when
// no offscreen context can be made here.
std::unique_ptr<engine::GlContext> OpenGame(benchmark::State& state) {
    engine::RegisterEngineTypes();
    Voltrik::RegisterTypes();
    engine::Content::SetRoot(VOLTRIK_DATA_DIR);
    std::unique_ptr<engine::GlContext> context = voltrik_bench::OpenOffscreenContext(Width, Height);
    if (!context) state.SkipWithError("no offscreen OpenGL 3.3 context");
    return context;
}

// Every static of the engine and the game as at start, with the same seed for each start.
void ResetGame() {
    engine::ResetAll();
    Voltrik::Managers::MainManager::ResetStatics();
    engine::Random::InitState(1);
}

void MenuStart(benchmark::State& state) {
    std::unique_ptr<engine::GlContext> context = OpenGame(state);
    if (!context) return;
    const bool show = state.range(0) != 0;
    const bool paced = state.range(1) != 0;
    RunFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGame();
        voltrik_bench::OffscreenFrameBackend backend{Width, Height};
        engine::MainLoop loop{backend};
        bool loaded = false;
        const engine::EventToken token = engine::SceneManager::sceneLoaded.Subscribe([&](engine::Scene* scene) {
            if (scene->GetName() != "Level-0") return;
            loaded = true;
            if (!show)
                if (engine::GameObject* attract = scene->FindRootObject("Attract")) attract->SetActive(false);
        });
        engine::SceneManager::LoadScene("Boot");
        state.ResumeTiming();
        for (int i = 0; i < 600 && !loaded; ++i) loop.Frame(1.0f / 60.0f);
        if (loaded) RunFrames(loop, paced, figures, [] { return !OverlayShown(); });
        state.PauseTiming();
        engine::SceneManager::sceneLoaded.Unsubscribe(token);
        state.ResumeTiming();
    }
    Report(state, figures);
    state.SetLabel(context->Description());
    ResetGame();
    engine::RenderPipeline::ReleaseGpuResources();
}

BENCHMARK(MenuStart)->ArgNames({"show", "paced"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// From Play pressed on the menu (its backdrop having played for 2 s) to the overlay hidden over a
// playable level: the menu's scene unloaded, Level-1 loaded and generated, the hero made, 0.9 s of
// fill and 1 s of hold. Counters as above, over that stretch.
void PlayStart(benchmark::State& state) {
    std::unique_ptr<engine::GlContext> context = OpenGame(state);
    if (!context) return;
    const bool paced = state.range(0) != 0;
    RunFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGame();
        voltrik_bench::OffscreenFrameBackend backend{Width, Height};
        engine::MainLoop loop{backend};
        engine::SceneManager::LoadScene("Boot");
        RunFigures menu;
        RunFrames(loop, false, menu, [] { return !OverlayShown() && engine::SceneManager::GetSceneByName("Level-0"); });
        for (int i = 0; i < 120; ++i) loop.Frame(1.0f / 60.0f);
        auto* ui = Voltrik::Managers::MainManager::GetManager<Voltrik::Managers::UIManager>();
        auto* game = ui->GetScreen<Voltrik::Screens::GameScreen>();
        state.ResumeTiming();
        ui->GetScreen<Voltrik::Screens::RootScreen>()->Play();
        RunFrames(loop, paced, figures, [game] { return !OverlayShown() && game->gameObject()->activeSelf(); });
    }
    Report(state, figures);
    state.SetLabel(context->Description());
    ResetGame();
    engine::RenderPipeline::ReleaseGpuResources();
}

BENCHMARK(PlayStart)->ArgNames({"paced"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
