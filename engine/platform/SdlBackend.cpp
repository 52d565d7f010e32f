/*
 * Runs the game on SDL, either in a real window or on a hidden surface behind a virtual display.
 * Creation opens the GL context first and then fills in Screen, which the rest of the engine
 * reads. From then on a frame starts by applying the display change the game asked for and
 * draining SDL's event queue, and ends by saving the screenshots that are due and swapping. In a
 * window, sizes flow from SDL back to Screen after a change; offscreen, Screen itself is the
 * authority and the surface merely limits what can be drawn.
 */
#include "engine/platform/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <glad/gl.h>
#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/GlFlavour.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"

namespace engine {

namespace {

std::string SizeText(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }


}  // namespace
}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// SDL 2.26 opens a D-Bus connection with the video subsystem and has no way to shut libdbus
// down, which keeps a buffer to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {
namespace {

// SDL gives whole hertz, so the denominator is 1. It gives 0 where the rate is unknown, and that
// becomes the default 60/1.
RefreshRate RateOf(const SDL_DisplayMode& m) {
    return m.refresh_rate > 0 ? RefreshRate{static_cast<std::uint32_t>(m.refresh_rate), 1} : Screen::DefaultRefreshRate;
}

}  // namespace

// Every failure path returns before a backend exists, and a context that was already opened is
// closed as the local pointer goes out of scope.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
    const bool window = options.mode == SdlBackendMode::Window;
    GlContextOptions gl;
    gl.offscreen = !window;
    gl.width = options.width;
    gl.height = options.height;
    gl.title = options.title;
    gl.vsync = options.vsync;
    std::unique_ptr<GlContext> context = GlContext::Create(gl);
    if (!context) {
        Log::Warning(std::string("[SdlBackend] Could not open ") + (window ? "a window" : "an offscreen GL context") +
                     " (see the warning above)");
        return nullptr;
    }
    if (window) {
        // Without a display server SDL quietly falls back to a driver that shows nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
            Log::Warning(std::string("[SdlBackend] No display to open a window on (SDL video driver \"") +
                         (driver != nullptr ? driver : "none") + "\"); set DISPLAY or WAYLAND_DISPLAY, or run headless");
            return nullptr;
        }
    }

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlBackend> self(new SdlBackend());
    self->mode_ = options.mode;
    self->context_ = std::move(context);
    self->dpiOverride_ = options.dpi;
    // Read once and kept: the virtual display may later grow past the surface, and RenderSize
    // clips to this size.
    self->surfaceSize_ = self->context_->DrawableSize();
    if (window) {
        // --screen means pixels; on a high-DPI display the window is measured in larger units.
        // A page sizes its canvas itself (it fills the browser's window).
        const glm::ivec2 drawable = self->context_->DrawableSize();
        // Asking for 1280 x 720 on a 2:1 display opens a 1280 x 720 unit window with 2560 x 1440
        // pixels. The width becomes 1280 * 1280 / 2560 = 640 units, which is 1280 pixels.
        const glm::ivec2 windowSize = self->context_->WindowSize();
        if (!gl::IsBrowser && drawable.x > 0 && drawable.y > 0 && drawable != glm::ivec2(options.width, options.height))
            SDL_SetWindowSize(self->context_->window(), options.width * windowSize.x / drawable.x,
                              options.height * windowSize.y / drawable.y);
        // Geometry comes before display info, which falls back to Screen's size when SDL cannot
        // tell the current mode.
        self->RefreshGeometry();
        self->RefreshDisplayInfo();
        Screen::SetMode(FullScreenMode::Windowed);
        Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    } else {
        Screen::SetVirtual(options.width, options.height, options.dpi);
    }
    Log::Info("[SdlBackend] " + std::string(window ? "Window " : "Offscreen ") + SizeText(self->context_->DrawableSize()) +
              ", OpenGL " + self->context_->Description() + (self->context_->vsync() ? ", vsync" : ""));
    return self;
}

// Members die after this body has run, so the context is closed by hand: while its window is open,
// video counts as initialised and the check below could not pass. If another SDL subsystem is
// still running, SDL is left up.
SdlBackend::~SdlBackend() {
    context_.reset();
    // Only a full SDL_Quit releases what video brought up besides itself (the D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The translator and Screen get the same drawable reading, so mouse positions are scaled to the
// size the game sees.
void SdlBackend::RefreshGeometry() {
    const glm::ivec2 drawable = context_->DrawableSize();
    translator_.SetWindowGeometry(context_->WindowSize(), drawable);
    Screen::SetSize(drawable.x, drawable.y);
}

// SDL returns a negative index when it cannot place the window, and display 0 then stands in. A
// density given in the options wins over SDL's, and a failed query passes 0, which turns into
// DefaultDpi.
void SdlBackend::RefreshDisplayInfo() {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(context_->window()));
    float ddpi = 0.0f;
    if (dpiOverride_ > 0.0f) Screen::dpi = Screen::KnownDpiOrDefault(dpiOverride_);
    else Screen::dpi = Screen::KnownDpiOrDefault(SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 ? ddpi : 0.0f);

    SDL_DisplayMode current{};
    if (SDL_GetCurrentDisplayMode(display, &current) == 0)
        Screen::currentResolution = {current.w, current.h, RateOf(current)};
    else
        Screen::currentResolution = {Screen::width, Screen::height, Screen::DefaultRefreshRate};

    std::vector<Resolution> modes;
    // Negative on failure, in which case the loop does not run and the list falls back to the
    // current mode, so it never ends up empty.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) modes.push_back({m.w, m.h, RateOf(m)});
    }
    if (modes.empty()) modes.push_back(Screen::currentResolution);
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRateRatio.value() < b.refreshRateRatio.value();
    });
    // SDL can list the same size and rate once per pixel format. std::unique drops only
    // neighbours, so this relies on the sort above.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    Screen::resolutions = std::move(modes);
}

void SdlBackend::ReadWindowMode() {
    const Uint32 flags = SDL_GetWindowFlags(context_->window());
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the whole mask is
    // compared, and before the plain bit; otherwise a full-screen window would read as exclusive.
    // Maximised comes after both because a window may carry that flag while full screen.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) Screen::SetMode(FullScreenMode::FullScreenWindow);
    else if ((flags & SDL_WINDOW_FULLSCREEN) != 0) Screen::SetMode(FullScreenMode::ExclusiveFullScreen);
    else if ((flags & SDL_WINDOW_MAXIMIZED) != 0) Screen::SetMode(FullScreenMode::MaximizedWindow);
    else Screen::SetMode(FullScreenMode::Windowed);
}

// Turns the game's request into SDL calls, then reads back what the window became. A refused step
// is logged and the rest still runs.
void SdlBackend::ApplyDisplayChange() {
    if (mode_ == SdlBackendMode::Offscreen) {
        Screen::ApplyChangeToVirtual();
        return;
    }
    const std::optional<DisplayChange> change = Screen::TakeChange();
    if (!change) return;
    SDL_Window* window = context_->window();
    auto check = [](int result, const char* what) {
        if (result != 0) Log::Warning(std::string("[SdlBackend] Could not ") + what + ": " + SDL_GetError());
    };

    const bool wasFullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Remembered only while the window is plain, so that a maximised or full-screen size never
    // replaces the one to return to.
    if (!wasFullScreen && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) == 0) windowedSize_ = context_->WindowSize();
    // In exclusive full screen the resolution selects a display mode instead of a window size, so
    // it is handled in the switch.
    if (change->resolution && change->mode != FullScreenMode::ExclusiveFullScreen) {
        // Pixels to window units; a full-screen window keeps this size for when it leaves full screen.
        const glm::ivec2 windowSize = context_->WindowSize();
        const glm::ivec2 drawable = context_->DrawableSize();
        // Multiplying first matters in integer arithmetic: 1920 pixels with 1280 units over 2560
        // pixels gives 960, while 1280 / 2560 alone would be 0.
        const int w = drawable.x > 0 ? change->resolution->width * windowSize.x / drawable.x : change->resolution->width;
        const int h = drawable.y > 0 ? change->resolution->height * windowSize.y / drawable.y : change->resolution->height;
        windowedSize_ = {std::max(1, w), std::max(1, h)};
        SDL_SetWindowSize(window, windowedSize_.x, windowedSize_.y);
    }
    switch (change->mode) {
        case FullScreenMode::ExclusiveFullScreen: {
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
            SDL_DisplayMode want{};
            SDL_DisplayMode closest{};
            const Resolution r = change->resolution.value_or(Screen::currentResolution);
            want.w = r.width;
            want.h = r.height;
            // SDL wants whole hertz, so a fractional rate such as 59.94 is asked for as 60.
            want.refresh_rate = static_cast<int>(std::lround(r.refreshRateRatio.value()));
            // Null means that no mode of the display is large enough; the window then goes full
            // screen with the mode it already had. The mode is chosen before the switch so that
            // the window enters full screen in it.
            if (SDL_GetClosestDisplayMode(display, &want, &closest) != nullptr)
                check(SDL_SetWindowDisplayMode(window, &closest), "choose the full-screen display mode");
            check(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN), "switch to exclusive full screen");
            break;
        }
        case FullScreenMode::FullScreenWindow:
            check(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), "switch to a full-screen window");
            break;
        case FullScreenMode::MaximizedWindow:
            check(SDL_SetWindowFullscreen(window, 0), "leave full screen");
            SDL_MaximizeWindow(window);
            break;
        case FullScreenMode::Windowed:
            check(SDL_SetWindowFullscreen(window, 0), "leave full screen");
            // The flags are read again because a window that was maximised before going full
            // screen can come back maximised.
            if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window);
            // Without a window manager nothing gives the window its old size back.
            if (wasFullScreen && windowedSize_.x > 0) SDL_SetWindowSize(window, windowedSize_.x, windowedSize_.y);
            break;
    }
    // The platform may not grant the size asked for, so the real one is read back. Where it
    // settles later, the size event in PumpEvents refreshes it again.
    RefreshGeometry();
    RefreshDisplayInfo();
}

// The display change goes first, so the events drained afterwards are translated with the
// refreshed geometry.
void SdlBackend::PumpEvents() {
    ApplyDisplayChange();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (mode_ == SdlBackendMode::Window && e.type == SDL_WINDOWEVENT) {
            // Geometry first: the mouse events after this one are in the new window's units.
            switch (e.window.event) {
                // SDL sends this for resizes made by the program as well as by the user, unlike
                // SDL_WINDOWEVENT_RESIZED. The mode is read too, since going full screen or
                // maximising changes the size.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshGeometry();
                    ReadWindowMode();
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                    ReadWindowMode();
                    break;
                // The window moved to another display, whose density and list of modes may differ.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    RefreshDisplayInfo();
                    break;
                default:
                    break;
            }
        }
        InjectEvent(e);
    }
}

glm::ivec2 SdlBackend::RenderSize() const {
    if (mode_ == SdlBackendMode::Window) return context_->DrawableSize();
    // With a 1280 x 720 surface, a virtual display of 800 x 600 renders at 800 x 600, and one of
    // 1920 x 1080 is cut to 1280 x 720.
    return glm::min(glm::ivec2(Screen::width, Screen::height), surfaceSize_);
}

void SdlBackend::Present() {
    const glm::ivec2 size = RenderSize();
    // Must precede the swap, after which the back buffer's contents are undefined.
    TakeDueScreenshots(size);
    context_->SwapBuffers();
}

// Gives the length of one refresh, or 0 when no vsync governs the swap (offscreen or vsync off).
// An unknown rate counts as 60 Hz, about 0.0167 s, so the division never meets a zero.
double SdlBackend::VsyncSeconds() const {
    if (mode_ != SdlBackendMode::Window || !context_->vsync()) return 0.0;
    SDL_DisplayMode m{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(context_->window()));
    const double hz = SDL_GetCurrentDisplayMode(display, &m) == 0 && m.refresh_rate > 0 ? m.refresh_rate
                                                                                        : Screen::DefaultRefreshRate.value();
    return 1.0 / hz;
}

void SdlBackend::RequestScreenshot(std::int64_t frame, std::string path) {
    screenshots_.push_back({frame, std::move(path)});
}

void SdlBackend::TakeDueScreenshots(glm::ivec2 size) {
    if (screenshots_.empty()) return;
    // The renderer may have left a render texture bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::erase_if(screenshots_, [&](const ScreenshotRequest& r) {
        // A request stays queued until its frame comes. One made for frame 10 during frame 12 is
        // overdue and is taken at the next Present.
        if (r.frame > Time::frameCount) return false;
        // A failed screenshot is counted and dropped like a written one, so it is not tried again
        // on the next frame.
        if (!Screenshot::WritePng(size.x, size.y, r.path)) ++failedScreenshots_;
        return true;
    });
}

}  // namespace engine
