#pragma once
// Frame time, as the main loop advances it. Read anywhere on the main thread; written only by the
// loop (`BeginFrame`) and by the game (`timeScale`, `targetFrameRate`).
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time of the current frame in seconds (unscaled × timeScale).
    static float deltaTime;
    // Real time of the current frame in seconds, ignoring timeScale.
    static float unscaledDeltaTime;
    // Multiplier of game time; 0 freezes physics, scaled delays and animations.
    static float timeScale;
    // Length of one physics step in seconds.
    static float fixedDeltaTime;
    // Scaled seconds since start, and unscaled seconds since start.
    static double time;
    static double unscaledTime;
    // Frames begun since start; the first frame is 1.
    static std::int64_t frameCount;
    // Frames per second the loop aims for; -1 means as fast as the platform allows.
    static int targetFrameRate;
    // Seconds of scaled time waiting for fixed steps.
    static float fixedAccumulator;
    // True while the loop runs fixed steps (deltaTime then reads fixedDeltaTime).
    static bool inFixedStep;

    // Starts a frame that lasted `realSeconds`; returns how many fixed steps are due. At most
    // `maxFixedSteps` steps run in one frame so a long stall does not spiral.
    static int BeginFrame(float realSeconds, int maxFixedSteps = 8);

    // Back to start-of-process values (tests).
    static void Reset();
};

}  // namespace engine
