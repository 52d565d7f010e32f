#include "engine/platform/Screen.h"

namespace engine {

int Screen::width = 1280;
int Screen::height = 720;
float Screen::dpi = Screen::DefaultDpi;
glm::vec4 Screen::safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
bool Screen::fullScreen = false;
FullScreenMode Screen::fullScreenMode = FullScreenMode::Windowed;

void Screen::SetVirtual(int w, int h, float densityDpi) {
    width = w;
    height = h;
    dpi = densityDpi > 0.0f ? densityDpi : DefaultDpi;
    safeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
}

void Screen::Reset() {
    SetVirtual(1280, 720, DefaultDpi);
    fullScreen = false;
    fullScreenMode = FullScreenMode::Windowed;
}

}  // namespace engine
