// Frame pacing of the run loop. Only lower bounds on elapsed time are checked: a loaded machine
// can make frames slower, never faster, so these can't flake.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

// A window whose driver accepted a swap interval but whose swap returns at once, as on a
// virtual X display.
class NonWaitingVsyncBackend final : public engine::PlatformBackend {
public:
    const char* Name() const override { return "fake-window"; }
    void PumpEvents() override {}
    void Present() override {}
    bool PacesFrames() const override { return true; }
    double VsyncSeconds() const override { return 1.0 / 60.0; }
};

double SecondsToRun(engine::PlatformBackend& backend, int frames) {
    engine::MainLoop loop(backend);
    engine::MainLoopOptions options;
    options.maxFrames = frames;
    const auto begin = std::chrono::steady_clock::now();
    loop.Run(options);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

class FramePacingTest : public EngineTest {};

TEST_F(FramePacingTest, AClaimedVsyncThatDoesNotWaitStillHoldsTheTargetRate) {
    NonWaitingVsyncBackend backend;
    engine::Time::targetFrameRate = 60;
    // 20 frames at 60 a second: at least 19 periods between the first frame and the last.
    EXPECT_GE(SecondsToRun(backend, 20), 19.0 / 60.0 * 0.95);
}

TEST_F(FramePacingTest, AWindowWithoutATargetRateRunsAtTheDisplayRate) {
    NonWaitingVsyncBackend backend;
    engine::Time::targetFrameRate = -1;
    EXPECT_GE(SecondsToRun(backend, 20), 19.0 / 60.0 * 0.95);
}

}  // namespace
}  // namespace engine_test
