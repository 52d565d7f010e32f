#pragma once
// MainLoop: the frame, in this order of phases:
//   input -> fixed steps (FixedUpdate, physics, contacts) -> pending Starts -> UI events -> Update ->
//   task resumptions -> render -> UI -> present -> destroy flush -> scene operations
// and the run loop around it: frame pacing and the quit path. The backend only brings events in
// and shows what the render phase drew.
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/app/FrameStats.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

struct MainLoopOptions {
    // Stop after this many frames (quitting through the normal quit path); -1 runs until quit.
    std::int64_t maxFrames = -1;
    // Headless runs advance a fixed simulated frame time, so a run is reproducible.
    bool fixedFrameTime = true;
    float frameSeconds = 1.0f / 60.0f;
    // With real frame time: a frame that took longer (a stall, a dragged window) counts as this long.
    float maxFrameSeconds = 0.25f;
    // Sleep to hold Time::targetFrameRate in real time even when the backend does not pace. Frames
    // are paced only while the target is above 0, and never below what vsync already waits.
    // Where the host owns the loop (a browser), the host paces and this is ignored.
    bool pace = false;
    // From this frame on, time each frame's work (input to scene operations, the wait for the
    // GPU included, pacing sleeps not) and log a summary when the run ends; -1 times nothing. The
    // figures are for reading only: nothing in the game sees them.
    std::int64_t statsFromFrame = -1;
    // Where the host owns the loop (a browser's animation frames), Run never returns to its
    // caller: it hands the frames to the host and calls this with the exit code once the run has
    // ended (the quit notifications raised). Everything the caller's stack holds stays valid
    // until then. Unused where Run blocks.
    std::function<void(int)> hostedRunEnded;
};

class MainLoop {
public:
    explicit MainLoop(PlatformBackend& backend) : backend_(backend) {}

    // Runs one frame that lasted `seconds` of real time.
    void Frame(float seconds);
    // Runs frames until Application::Quit or `maxFrames`; then the quit notifications. Returns
    // the process exit code. In a browser see MainLoopOptions::hostedRunEnded.
    int Run(const MainLoopOptions& options);
    // Run in pieces, for hosts that call back once per frame: Start once, then Step once per
    // frame while it answers true (a frame ran and the run goes on), then Finish, which raises
    // the quit notifications and returns the exit code.
    void Start(const MainLoopOptions& options);
    bool Step();
    int Finish();
    // Raises the quit notification once: Application::quitting, then OnApplicationQuit.
    static void NotifyQuit();
    // Forgets that the quit notification was raised (part of ResetAll).
    static void Reset();

private:
    using Clock = std::chrono::steady_clock;
    void PaceAfterStep();

    PlatformBackend& backend_;
    MainLoopOptions options_;
    Clock::time_point last_{};
    Clock::time_point stepBegin_{};
    // Frames are paced against a running deadline, so oversleeping one frame shortens the next
    // wait instead of slowing the whole run down.
    Clock::time_point deadline_{};
    double measuredInterval_ = -1.0;  // smoothed seconds from one frame's start to its end
    std::int64_t frames_ = 0;
    FrameStats stats_;
};

}  // namespace engine
