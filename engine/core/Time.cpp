/*
 * Advances the game clocks once per frame and turns scaled time into a number of fixed physics
 * steps. Time too short for a step stays in the accumulator for later frames.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::timeScale = 1.0f;
float Time::fixedDeltaTime = 0.02f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
std::int64_t Time::frameCount = 0;
int Time::targetFrameRate = -1;
float Time::fixedAccumulator = 0.0f;
bool Time::inFixedStep = false;

int Time::BeginFrame(float realSeconds, int maxFixedSteps) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    ++frameCount;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    unscaledTime += realSeconds;
    time += deltaTime;
    fixedAccumulator += deltaTime;
    int steps = 0;
    // Example: 0.05 s at a step of 0.02 gives 2 steps and carries about 0.01.
    while (fixedAccumulator >= fixedDeltaTime && steps < maxFixedSteps) {
        fixedAccumulator -= fixedDeltaTime;
        ++steps;
    }
    // A 1 s stall runs 8 steps (0.16 s) and drops the rest, so the backlog can't grow. A remainder
    // shorter than one step is kept.
    if (steps == maxFixedSteps && fixedAccumulator >= fixedDeltaTime) fixedAccumulator = 0.0f;
    return steps;
}

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    time = 0.0;
    unscaledTime = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
    fixedAccumulator = 0.0f;
    inFixedStep = false;
}

}  // namespace engine
