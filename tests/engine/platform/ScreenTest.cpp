// Screen: the virtual display of headless runs, and display changes applied by the backend at the
// start of the next frame.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::FullScreenMode;
using engine::RefreshRate;
using engine::Resolution;
using engine::Screen;

// Cases start from the 1280 x 720 default display and change Screen's static members directly;
// those that need a requested change applied run a frame through the fixture.
class ScreenTest : public EngineTest {};

// SetVirtual acts at once, with no frame in between, and replaces the list of modes instead of
// adding to it.
TEST_F(ScreenTest, AVirtualDisplayListsItsOwnModeAt60Hz) {
    EXPECT_EQ(Screen::resolutions, (std::vector<Resolution>{{1280, 720, {60, 1}}})) << "the default display";
    Screen::SetVirtual(1080, 2400, 420);
    EXPECT_EQ(Screen::resolutions, (std::vector<Resolution>{{1080, 2400, {60, 1}}}));
    EXPECT_EQ(Screen::currentResolution, (Resolution{1080, 2400, {60, 1}}));
    EXPECT_EQ(Screen::safeArea, glm::vec4(0, 0, 1080, 2400));
    EXPECT_FLOAT_EQ(Screen::dpi, 420.0f);
    // NaN needs its own place in this list because every ordered comparison with it is false: a
    // check for dpi <= 0 alone would let it through, as it would infinity.
    for (const float unknown : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity()}) {
        Screen::SetVirtual(800, 600, unknown);
        EXPECT_FLOAT_EQ(Screen::dpi, Screen::DefaultDpi) << "no density reported: " << unknown;
    }
}

// A rate is kept as numerator over denominator so that 60000/1001, about 59.9401, loses nothing to
// rounding. If either part is zero the value is 0, which callers must read as unknown and not
// divide by.
TEST_F(ScreenTest, RefreshRatesAreExactRatios) {
    EXPECT_DOUBLE_EQ((RefreshRate{60, 1}).value(), 60.0);
    EXPECT_NEAR((RefreshRate{60000, 1001}).value(), 59.94, 1e-3);
    EXPECT_EQ((RefreshRate{0, 1}).value(), 0.0) << "unknown";
    EXPECT_EQ((RefreshRate{60, 0}).value(), 0.0) << "a zero denominator is no division";
    EXPECT_EQ(Screen::DefaultRefreshRate, (RefreshRate{60, 1}));
}

TEST_F(ScreenTest, SetResolutionTakesEffectAtTheNextFrame) {
    // The request has two halves with different timing: the mode can be read back immediately,
    // while size, safe area and current resolution wait for the frame that lets the backend take
    // the change.
    Screen::SetResolution(1920, 1080, FullScreenMode::FullScreenWindow, {50, 1});
    EXPECT_EQ(Screen::width, 1280) << "not before the backend applies it";
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::FullScreenWindow) << "the mode reads as requested at once";
    Frame();
    EXPECT_EQ(Screen::width, 1920);
    EXPECT_EQ(Screen::height, 1080);
    EXPECT_EQ(Screen::safeArea, glm::vec4(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::currentResolution, (Resolution{1920, 1080, {50, 1}}));
    EXPECT_TRUE(Screen::fullScreen);
    EXPECT_EQ(Screen::resolutions, (std::vector<Resolution>{{1280, 720, {60, 1}}})) << "the supported list stays";

    // The rate is left out here, so the 50 Hz from the first request must survive, not the 60 Hz
    // default.
    Screen::SetResolution(800, 600, FullScreenMode::Windowed);
    Frame();
    EXPECT_EQ(Screen::currentResolution, (Resolution{800, 600, {50, 1}})) << "no rate given: the rate stays";
    EXPECT_FALSE(Screen::fullScreen);
    EXPECT_EQ(Screen::fullScreenMode, FullScreenMode::Windowed);
}

// The steps run in order and each starts from the mode the previous one left. "flag on again"
// follows MaximizedWindow, which already counts as full screen, so writing true must not replace
// it with FullScreenWindow. The writes are captureless lambdas, which is why a plain function
// pointer can hold them.
TEST_F(ScreenTest, TheFullScreenFlagAndTheModeFollowEachOther) {
    struct Step {
        const char* what;
        void (*write)();
        FullScreenMode mode;
        bool fullScreen;
    };
    const std::vector<Step> steps{
        {"flag on", [] { Screen::fullScreen = true; }, FullScreenMode::FullScreenWindow, true},
        {"exclusive", [] { Screen::fullScreenMode = FullScreenMode::ExclusiveFullScreen; }, FullScreenMode::ExclusiveFullScreen, true},
        {"flag off", [] { Screen::fullScreen = false; }, FullScreenMode::Windowed, false},
        {"maximised", [] { Screen::fullScreenMode = FullScreenMode::MaximizedWindow; }, FullScreenMode::MaximizedWindow, true},
        {"flag on again changes nothing", [] { Screen::fullScreen = true; }, FullScreenMode::MaximizedWindow, true},
        {"windowed", [] { Screen::fullScreenMode = FullScreenMode::Windowed; }, FullScreenMode::Windowed, false},
    };
    for (const Step& s : steps) {
        s.write();
        Frame();
        EXPECT_EQ(Screen::fullScreenMode, s.mode) << s.what;
        EXPECT_EQ(Screen::fullScreen, s.fullScreen) << s.what;
        // Frame() has already consumed the pending change. One still waiting here would be applied
        // a second time by the next frame.
        EXPECT_FALSE(Screen::TakeChange()) << s.what << ": applied once";
    }
    EXPECT_EQ(Screen::width, 1280) << "a mode change alone keeps the size";
}

}  // namespace
}  // namespace engine_test
