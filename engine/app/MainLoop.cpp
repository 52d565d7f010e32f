#include "engine/app/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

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
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Frames are paced against a running deadline, so oversleeping one frame shortens the next
    // wait instead of slowing the whole run down.
    auto deadline = last;
    double measuredInterval = -1.0;  // smoothed seconds from one frame's start to its end
    std::int64_t frames = 0;
    FrameStats stats;
    while (!Application::IsQuitRequested()) {
        const auto begin = Clock::now();
        float seconds = std::chrono::duration<float>(begin - last).count();
        last = begin;
        if (options.fixedFrameTime) seconds = options.frameSeconds;
        else seconds = std::min(seconds, options.maxFrameSeconds);
        Frame(seconds);
        if (options.statsFromFrame >= 0 && frames >= options.statsFromFrame)
            stats.Add(std::chrono::duration<double>(Clock::now() - begin).count());
        ++frames;
        if (options.maxFrames >= 0 && frames >= options.maxFrames) Application::Quit();
        if (Application::IsQuitRequested()) break;
        if (!(options.pace || backend_.PacesFrames())) continue;
        const double vsync = backend_.VsyncSeconds();
        // No target frame rate means the display's own rate (60 a second where it reports none).
        const double periodSeconds = Time::targetFrameRate > 0 ? 1.0 / Time::targetFrameRate
                                     : vsync > 0.0              ? vsync
                                                                : 1.0 / 60.0;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
        // The swap already waited for the display's refresh: a second wait would skip a refresh.
        // Drivers may accept a swap interval and not wait (virtual displays do), so vsync is
        // trusted only while the frames really come at about the refresh interval.
        const double frameInterval = std::chrono::duration<double>(Clock::now() - begin).count();
        measuredInterval = measuredInterval < 0.0 ? frameInterval : measuredInterval * 0.9 + frameInterval * 0.1;
        if (vsync > 0.0 && periodSeconds <= vsync * 1.05 && measuredInterval >= vsync * 0.8) {
            deadline = Clock::now();
            continue;
        }
        deadline += period;
        const auto now = Clock::now();
        if (deadline + period < now) deadline = now;  // far behind (a stall): don't race to catch up
        std::this_thread::sleep_until(deadline);
    }
    if (options.statsFromFrame >= 0) stats.Log(options.statsFromFrame);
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
