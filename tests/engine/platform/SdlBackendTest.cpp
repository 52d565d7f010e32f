// SdlBackend: an offscreen frame is rendered and saved as a PNG that reads back with the colours
// drawn; the offscreen virtual display; a real window where a display exists (run under
// `xvfb-run -a` to include it) and a clear failure where none does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <SDL.h>
#include <glad/gl.h>

#include "engine/EngineTestSupport.h"
#include "engine/app/MainLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlBackend.h"
#include "support/PngImage.h"

namespace engine_test {
namespace {

using engine::Screen;
using engine::SdlBackend;
using engine::SdlBackendMode;
using engine::SdlBackendOptions;

// Tests only that a variable is set, not that a display answers, so the window test must still
// cope with Create returning null. The two window tests skip on opposite answers, so at most one
// of them runs on a given machine.
bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// Each test creates its own backend, since the offscreen and window modes need different options
// and either may be unavailable on the machine.
class SdlBackendTest : public EngineTest {
protected:
    // Makes every frame clear to blue-grey with a red 10 x 10 square in the bottom-left corner, as
    // the renderer would draw (the renderer itself is not under test here).
    void DrawEveryFrame() {
        // The drawing happens in Update, inside the frame, so a frame may run only while the
        // backend's GL context is current. Both callers therefore create the backend first.
        painter_ = Spawn("Painter");
        painter_->onUpdate = [](Recorder&) {
            glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // glClear honours the scissor box, so the second clear fills just the 10 x 10 square.
            // GL counts scissor coordinates from the bottom-left.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 10, 10);
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // Left enabled, the scissor would also confine the next frame's blue-grey clear to the
            // corner.
            glDisable(GL_SCISSOR_TEST);
        };
    }

    static std::string TempPng(const char* name) {
        const std::string path = ::testing::TempDir() + name;
        // A file left by an earlier run would defeat the check that nothing is written before the
        // requested frame, and could pass for the new image. Removing a file that is not there is
        // harmless, so the result is ignored.
        std::remove(path.c_str());
        return path;
    }

    static void ExpectPainted(const PngImage& image) {
        // ASSERT leaves only this helper, not the calling test, but it does keep the pixel reads
        // below from touching an empty image.
        ASSERT_FALSE(image.rgb.empty());
        // The clear colour in 8 bits: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153.
        const glm::ivec3 clear(51, 102, 153);
        const glm::ivec3 red(255, 0, 0);
        EXPECT_EQ(image.At(image.width / 2, image.height / 2), clear);
        EXPECT_EQ(image.At(0, 0), clear) << "the top-left corner";
        EXPECT_EQ(image.At(0, image.height - 1), red) << "the square is at the bottom-left: rows are flipped";
        // The square fills columns 0 to 9 and the last ten image rows. Column 9 of row height - 10
        // is its inner corner, and one step further diagonally must already be background, so a
        // size or flip off by one is caught.
        EXPECT_EQ(image.At(9, image.height - 10), red);
        EXPECT_EQ(image.At(10, image.height - 11), clear);
    }

    Recorder* painter_ = nullptr;
};

TEST_F(SdlBackendTest, AnOffscreenFrameIsSavedAsAReadablePng) {
    SdlBackendOptions options;
    options.mode = SdlBackendMode::Offscreen;
    options.width = 320;
    options.height = 200;
    std::unique_ptr<SdlBackend> sdl = SdlBackend::Create(options);
    // Create returns null when no context can be made; that says something about the machine, not
    // the code, so the test is skipped.
    if (!sdl) GTEST_SKIP() << "no offscreen GL context on this machine";
    EXPECT_STREQ(sdl->Name(), "offscreen");
    EXPECT_FALSE(sdl->PacesFrames());
    EXPECT_EQ(Screen::width, 320);
    EXPECT_EQ(Screen::resolutions, (std::vector<engine::Resolution>{{320, 200, {60, 1}}}));

    DrawEveryFrame();
    const std::string path = TempPng("voltrik_offscreen.png");
    engine::MainLoop loop(*sdl);
    // The count is in frames from now: 2 leaves the first frame without a file and saves during
    // the second.
    sdl->RequestScreenshot(2, path);
    loop.Frame(FrameSeconds);
    EXPECT_FALSE(std::filesystem::exists(path)) << "not before its frame";
    loop.Frame(FrameSeconds);
    EXPECT_EQ(sdl->pendingScreenshots(), 0);
    EXPECT_EQ(sdl->failedScreenshots(), 0);
    const PngImage image = ReadPng(path);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    ExpectPainted(image);

    // The virtual display takes a new size; frames are drawn into the part of the surface it covers.
    Screen::SetResolution(160, 100, engine::FullScreenMode::Windowed);
    loop.Frame(FrameSeconds);
    EXPECT_EQ(sdl->RenderSize(), glm::ivec2(160, 100));
    // Screen reports the full 640 x 400 that was asked for, while drawing is limited to the 320 x
    // 200 surface made at creation. The two sizes may differ, so code that draws must ask
    // RenderSize.
    Screen::SetResolution(640, 400, engine::FullScreenMode::Windowed);
    loop.Frame(FrameSeconds);
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(sdl->RenderSize(), glm::ivec2(320, 200)) << "clipped to the start-size surface";

    LogCapture log;
    // The folder does not exist, so writing fails. The failure must be counted and logged with the
    // path, and the frame must still complete.
    sdl->RequestScreenshot(0, "/nonexistent/folder/shot.png");
    loop.Frame(FrameSeconds);
    EXPECT_EQ(sdl->failedScreenshots(), 1);
    // ASSERT is needed because the next line indexes the first entry.
    ASSERT_EQ(log.OfType(engine::LogType::Error).size(), 1u);
    EXPECT_NE(log.OfType(engine::LogType::Error)[0].find("/nonexistent/folder/shot.png"), std::string::npos);
}

TEST_F(SdlBackendTest, AWindowWithoutADisplayIsReportedNotOpened) {
    if (HasDisplay()) GTEST_SKIP() << "a display exists";
    LogCapture log;
    // The default options ask for a window, unlike the offscreen test, which sets its mode
    // explicitly.
    SdlBackendOptions options;
    EXPECT_EQ(SdlBackend::Create(options), nullptr);
    bool said = false;
    // Any one warning with the backend's tag is enough; other warnings may be logged beside it.
    for (const std::string& w : log.OfType(engine::LogType::Warning)) said = said || w.find("[SdlBackend]") != std::string::npos;
    EXPECT_TRUE(said) << "the log says why";
}

TEST_F(SdlBackendTest, ARealWindowReportsTheDisplayAndPumpsItsEvents) {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a to include this test";
    SdlBackendOptions options;
    options.width = 640;
    options.height = 360;
    // With vsync off the window backend still reports that it paces frames, as checked below.
    options.vsync = false;
    std::unique_ptr<SdlBackend> sdl = SdlBackend::Create(options);
    if (!sdl) GTEST_SKIP() << "the display gave no GL 3.3 core window";
    EXPECT_STREQ(sdl->Name(), "sdl");
    EXPECT_TRUE(sdl->PacesFrames());
    EXPECT_EQ(Screen::width, 640);
    EXPECT_EQ(Screen::height, 360);
    EXPECT_GT(Screen::dpi, 0.0f);
    ASSERT_FALSE(Screen::resolutions.empty());
    // Neighbours are compared with <=, since several modes may share a width. Starting at 1 keeps
    // i - 1 in range.
    for (std::size_t i = 1; i < Screen::resolutions.size(); ++i)
        EXPECT_LE(Screen::resolutions[i - 1].width, Screen::resolutions[i].width) << "ascending";
    EXPECT_NE(Screen::currentResolution.refreshRateRatio.numerator, 0u);

    DrawEveryFrame();
    const std::string path = TempPng("voltrik_window.png");
    sdl->RequestScreenshot(1, path);
    engine::MainLoop loop(*sdl);

    // An event from SDL's own queue reaches Input in the frame that pumps it.
    SDL_Event key;
    // SDL_Event is a union, so all of it is cleared before a few fields are set; otherwise the
    // translator could read leftover stack bytes, such as a stray repeat flag.
    std::memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    // This single frame serves both checks: it pumps the key event and also saves the screenshot
    // requested with a count of 1.
    loop.Frame(FrameSeconds);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::W));
    const PngImage image = ReadPng(path);
    EXPECT_EQ(image.width, 640);
    ExpectPainted(image);

    // The window follows a resolution change once the display server confirms it.
    Screen::SetResolution(800, 480, engine::FullScreenMode::Windowed);
    // A display server resizes on its own schedule, so frames run until the new width arrives.
    // After two seconds the loop gives up and the expectations below fail instead of the test
    // hanging. The steady clock is unaffected by changes to the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Screen::width != 800 && std::chrono::steady_clock::now() < giveUp) {
        loop.Frame(FrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Screen::width, 800);
    EXPECT_EQ(Screen::height, 480);
    EXPECT_EQ(sdl->events().drawableSize(), glm::ivec2(800, 480)) << "mouse positions use the new size";

    // A full-screen window covers the display.
    Screen::fullScreenMode = engine::FullScreenMode::FullScreenWindow;
    const auto giveUp2 = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The target is read afresh on every pass because currentResolution may itself change while
    // the switch is under way.
    while (Screen::width != Screen::currentResolution.width && std::chrono::steady_clock::now() < giveUp2) {
        loop.Frame(FrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Screen::width, Screen::currentResolution.width);
    EXPECT_EQ(Screen::fullScreenMode, engine::FullScreenMode::FullScreenWindow);
    EXPECT_TRUE(Screen::fullScreen);
    // Clearing the flag should return to the 800-pixel window requested earlier, so that size must
    // have been remembered through full screen.
    Screen::fullScreen = false;
    const auto giveUp3 = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (Screen::width != 800 && std::chrono::steady_clock::now() < giveUp3) {
        loop.Frame(FrameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Screen::width, 800) << "back to the windowed size";
    EXPECT_EQ(Screen::fullScreenMode, engine::FullScreenMode::Windowed);
}

}  // namespace
}  // namespace engine_test
