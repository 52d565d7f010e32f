/*
 * Keeps the display's state in static fields and turns the game's wishes into requests. The game
 * writes fullScreen or fullScreenMode, or calls SetResolution; TakeChange compares the fields with
 * the applied copies and hands out the difference once. SetSize is where the size and the safe
 * area are updated together, and ApplyChangeToVirtual carries out a request by changing these
 * values alone.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpi = Screen::DefaultDpi;
glm::vec4 Screen::safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
SafeAreaInsets Screen::safeAreaInsets{};
bool Screen::fullScreen = false;
FullScreenMode Screen::fullScreenMode = FullScreenMode::Windowed;
std::vector<Resolution> Screen::resolutions{{1280, 720, Screen::DefaultRefreshRate}};
Resolution Screen::currentResolution{1280, 720, Screen::DefaultRefreshRate};

namespace {

// The mode the backend last applied; a field that differs from it is a request.
FullScreenMode appliedMode = FullScreenMode::Windowed;
bool appliedFullScreen = false;
// Empty when no resolution was asked for; a second request before TakeChange replaces the first.
std::optional<Resolution> pendingResolution;

}  // namespace

void Screen::SetResolution(int w, int h, FullScreenMode mode, RefreshRate refreshRate) {
    // width and height keep their old values until the request is taken and applied.
    pendingResolution = Resolution{w, h, refreshRate};
    fullScreenMode = mode;
    fullScreen = mode != FullScreenMode::Windowed;
}

void Screen::SetVirtual(int w, int h, float densityDpi) {
    SetSize(w, h);
    dpi = KnownDpiOrDefault(densityDpi);
    currentResolution = {w, h, DefaultRefreshRate};
    resolutions = {currentResolution};
}

float Screen::KnownDpiOrDefault(float reported) {
    return std::isfinite(reported) && reported > 0.0f ? reported : DefaultDpi;
}

void Screen::SetSize(int w, int h) {
    width = w;
    height = h;
    // Insets that do not fit any more are cut, the far edge first, so the area keeps a pixel.
    const auto fit = [](int near, int far, int side, int& outNear, int& outFar) {
        // With side 100, near 70 and far 50, near stays 70 and far is cut to 29, leaving one
        // pixel. A side of 0 gives 0 for both.
        outNear = std::clamp(near, 0, std::max(side - 1, 0));
        outFar = std::clamp(far, 0, std::max(side - 1 - outNear, 0));
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    fit(safeAreaInsets.left, safeAreaInsets.right, w, left, right);
    // The area's origin is at the bottom, so bottom is the near edge here and top is cut first.
    fit(safeAreaInsets.bottom, safeAreaInsets.top, h, bottom, top);
    safeArea = {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(w - left - right),
                static_cast<float>(h - top - bottom)};
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    safeAreaInsets = insets;
    // The size is unchanged; the call rebuilds safeArea from the new insets.
    SetSize(width, height);
}

void Screen::SetMode(FullScreenMode mode) {
    // Field and applied copy are set together, so no mode request is left pending.
    fullScreenMode = appliedMode = mode;
    fullScreen = appliedFullScreen = mode != FullScreenMode::Windowed;
}

std::optional<DisplayChange> Screen::TakeChange() {
    FullScreenMode mode = appliedMode;
    // The mode field names the exact wish; the flag only says "full screen or not".
    if (fullScreenMode != appliedMode) mode = fullScreenMode;
    else if (fullScreen != appliedFullScreen) mode = fullScreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed;
    // A pending resolution counts as a change even if it equals the current size.
    if (mode == appliedMode && !pendingResolution) return std::nullopt;
    DisplayChange change{mode, pendingResolution};
    pendingResolution.reset();
    // Brings both fields into line, also when only the flag was written, and keeps the next call
    // from reporting the same change.
    SetMode(mode);
    return change;
}

void Screen::ApplyChangeToVirtual() {
    const std::optional<DisplayChange> change = TakeChange();
    // A change of mode alone needs nothing more, since TakeChange has already recorded it.
    if (!change || !change->resolution) return;
    const Resolution& r = *change->resolution;
    SetSize(r.width, r.height);
    // A numerator of 0 means no rate was named, so the current one is kept.
    currentResolution = {r.width, r.height,
                         r.refreshRateRatio.numerator != 0 ? r.refreshRateRatio : currentResolution.refreshRateRatio};
}

void Screen::Reset() {
    // Must come before SetVirtual, whose SetSize would otherwise cut the safe area by the old
    // insets.
    safeAreaInsets = {};
    SetVirtual(1280, 720, DefaultDpi);
    SetMode(FullScreenMode::Windowed);
    // Drops a request made before the reset, which the next TakeChange would otherwise hand out.
    pendingResolution.reset();
}

}  // namespace engine
