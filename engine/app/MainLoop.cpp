#include "engine/app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
bool quitNotified = false;
}

void MainLoop::Frame(float seconds) {
    // ---- input -----------------------------------------------------------------------------
    // Pump first: the events that arrived since the last frame must be part of this frame's
    // edges, or GetKey would see a press one frame before GetKeyDown does.
    backend_.PumpEvents();
    Input::BeginFrame();

    // ---- fixed steps -----------------------------------------------------------------------
    const int steps = Time::BeginFrame(seconds);
    const float frameDelta = Time::deltaTime;
    for (int i = 0; i < steps; ++i) {
        Time::inFixedStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Lifecycle::RunFixedUpdate();
        Physics::Simulate(Time::fixedDeltaTime);  // then the contact and trigger callbacks
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }

    // ---- pending starts --------------------------------------------------------------------
    Lifecycle::RunPendingStarts();

    // ---- UI events -------------------------------------------------------------------------
    // Before Update, so gameplay already knows which presses the UI took this frame.
    EventSystem::Process();

    // ---- update ----------------------------------------------------------------------------
    Lifecycle::RunUpdate();

    // ---- task resumptions ------------------------------------------------------------------
    TaskScheduler::ResumeFrame();

    // ---- render ----------------------------------------------------------------------------
    // A backend without GL reports no size: there is nothing to draw into. Under a canvas that
    // covers the screen (the loading overlay) the cameras' work would not be seen.
    const glm::ivec2 size = backend_.RenderSize();
    if (size.x > 0 && size.y > 0 && !Canvas::AnyCoversScreen()) RenderPipeline::RenderCameras(size.x, size.y);

    // ---- UI --------------------------------------------------------------------------------
    // Over the finished 3D frame. The graphics' hooks and mesh rebuilds run on every backend, so
    // a headless run without GL behaves like a drawn one.
    CanvasRenderer::Render(size.x, size.y);

    // ---- present ---------------------------------------------------------------------------
    backend_.Present();

    // ---- destroy flush ---------------------------------------------------------------------
    ObjectLifetime::FlushDestroyed();

    // ---- scene operations ------------------------------------------------------------------
    SceneManager::ProcessPendingOperations();
}

int MainLoop::Run(const MainLoopOptions& options) {
    Start(options);
#ifdef __EMSCRIPTEN__
    // The browser draws only when the page's code returns to it: each animation frame calls one
    // step. Simulating an infinite loop leaves this stack (and the caller's) in place.
    emscripten_set_main_loop_arg(
        [](void* self) {
            MainLoop& loop = *static_cast<MainLoop*>(self);
            if (loop.Step()) return;
            emscripten_cancel_main_loop();
            const int code = loop.Finish();
            if (loop.options_.hostedRunEnded) loop.options_.hostedRunEnded(code);
        },
        this, 0, true);
    return 0;  // not reached
#else
    while (Step()) PaceAfterStep();
    return Finish();
#endif
}

void MainLoop::Start(const MainLoopOptions& options) {
    options_ = options;
    last_ = Clock::now();
    deadline_ = last_;
    measuredInterval_ = -1.0;
    frames_ = 0;
    stats_ = FrameStats();
}

bool MainLoop::Step() {
    if (Application::IsQuitRequested()) return false;
    stepBegin_ = Clock::now();
    float seconds = std::chrono::duration<float>(stepBegin_ - last_).count();
    last_ = stepBegin_;
    if (options_.fixedFrameTime) seconds = options_.frameSeconds;
    else seconds = std::min(seconds, options_.maxFrameSeconds);
    Frame(seconds);
    if (options_.statsFromFrame >= 0 && frames_ >= options_.statsFromFrame)
        stats_.Add(std::chrono::duration<double>(Clock::now() - stepBegin_).count());
    ++frames_;
    if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) Application::Quit();
    return !Application::IsQuitRequested();
}

void MainLoop::PaceAfterStep() {
    if (!(options_.pace || backend_.PacesFrames())) return;
    const double vsync = backend_.VsyncSeconds();
    // No target frame rate means the display's own rate (60 a second where it reports none).
    const double periodSeconds = Time::targetFrameRate > 0 ? 1.0 / Time::targetFrameRate
                                 : vsync > 0.0              ? vsync
                                                            : 1.0 / 60.0;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    // The swap already waited for the display's refresh: a second wait would skip a refresh.
    // Drivers may accept a swap interval and not wait (virtual displays do), so vsync is
    // trusted only while the frames really come at about the refresh interval.
    const double frameInterval = std::chrono::duration<double>(Clock::now() - stepBegin_).count();
    measuredInterval_ = measuredInterval_ < 0.0 ? frameInterval : measuredInterval_ * 0.9 + frameInterval * 0.1;
    if (vsync > 0.0 && periodSeconds <= vsync * 1.05 && measuredInterval_ >= vsync * 0.8) {
        deadline_ = Clock::now();
        return;
    }
    deadline_ += period;
    const auto now = Clock::now();
    if (deadline_ + period < now) deadline_ = now;  // far behind (a stall): don't race to catch up
    std::this_thread::sleep_until(deadline_);
}

int MainLoop::Finish() {
    if (options_.statsFromFrame >= 0) stats_.Log(options_.statsFromFrame);
    NotifyQuit();
    return 0;
}

void MainLoop::NotifyQuit() {
    if (quitNotified) return;
    quitNotified = true;
    Application::quitting.Invoke();
    Lifecycle::BroadcastApplicationQuit();
}

void MainLoop::Reset() { quitNotified = false; }

}  // namespace engine
