/*
 * Maps SDL's events onto Input and Application, one event at a time. Positions depend on the
 * window geometry last handed in, so a caller must update that before translating events that
 * follow a resize; size events are not handled here. Three independent causes are folded into one
 * paused state, and only a change of that state is passed on. The key and button tables are read
 * in both directions, which lets scripted input build events that translate back to the same key
 * or button.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <array>
#include <cmath>
#include <utility>

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Scancodes name physical keys; their names are a US layout's labels.
constexpr std::array<std::pair<KeyCode, SDL_Scancode>, static_cast<std::size_t>(KeyCode::Count) - 1> ScancodeTable{{
    {KeyCode::A, SDL_SCANCODE_A}, {KeyCode::B, SDL_SCANCODE_B}, {KeyCode::C, SDL_SCANCODE_C},
    {KeyCode::D, SDL_SCANCODE_D}, {KeyCode::E, SDL_SCANCODE_E}, {KeyCode::F, SDL_SCANCODE_F},
    {KeyCode::G, SDL_SCANCODE_G}, {KeyCode::H, SDL_SCANCODE_H}, {KeyCode::I, SDL_SCANCODE_I},
    {KeyCode::J, SDL_SCANCODE_J}, {KeyCode::K, SDL_SCANCODE_K}, {KeyCode::L, SDL_SCANCODE_L},
    {KeyCode::M, SDL_SCANCODE_M}, {KeyCode::N, SDL_SCANCODE_N}, {KeyCode::O, SDL_SCANCODE_O},
    {KeyCode::P, SDL_SCANCODE_P}, {KeyCode::Q, SDL_SCANCODE_Q}, {KeyCode::R, SDL_SCANCODE_R},
    {KeyCode::S, SDL_SCANCODE_S}, {KeyCode::T, SDL_SCANCODE_T}, {KeyCode::U, SDL_SCANCODE_U},
    {KeyCode::V, SDL_SCANCODE_V}, {KeyCode::W, SDL_SCANCODE_W}, {KeyCode::X, SDL_SCANCODE_X},
    {KeyCode::Y, SDL_SCANCODE_Y}, {KeyCode::Z, SDL_SCANCODE_Z},
    {KeyCode::Alpha0, SDL_SCANCODE_0}, {KeyCode::Alpha1, SDL_SCANCODE_1}, {KeyCode::Alpha2, SDL_SCANCODE_2},
    {KeyCode::Alpha3, SDL_SCANCODE_3}, {KeyCode::Alpha4, SDL_SCANCODE_4}, {KeyCode::Alpha5, SDL_SCANCODE_5},
    {KeyCode::Alpha6, SDL_SCANCODE_6}, {KeyCode::Alpha7, SDL_SCANCODE_7}, {KeyCode::Alpha8, SDL_SCANCODE_8},
    {KeyCode::Alpha9, SDL_SCANCODE_9},
    {KeyCode::F1, SDL_SCANCODE_F1}, {KeyCode::F2, SDL_SCANCODE_F2}, {KeyCode::F3, SDL_SCANCODE_F3},
    {KeyCode::F4, SDL_SCANCODE_F4}, {KeyCode::F5, SDL_SCANCODE_F5}, {KeyCode::F6, SDL_SCANCODE_F6},
    {KeyCode::F7, SDL_SCANCODE_F7}, {KeyCode::F8, SDL_SCANCODE_F8}, {KeyCode::F9, SDL_SCANCODE_F9},
    {KeyCode::F10, SDL_SCANCODE_F10}, {KeyCode::F11, SDL_SCANCODE_F11}, {KeyCode::F12, SDL_SCANCODE_F12},
    {KeyCode::UpArrow, SDL_SCANCODE_UP}, {KeyCode::DownArrow, SDL_SCANCODE_DOWN},
    {KeyCode::LeftArrow, SDL_SCANCODE_LEFT}, {KeyCode::RightArrow, SDL_SCANCODE_RIGHT},
    {KeyCode::Escape, SDL_SCANCODE_ESCAPE}, {KeyCode::Return, SDL_SCANCODE_RETURN},
    {KeyCode::Space, SDL_SCANCODE_SPACE}, {KeyCode::Tab, SDL_SCANCODE_TAB},
    {KeyCode::Backspace, SDL_SCANCODE_BACKSPACE}, {KeyCode::BackQuote, SDL_SCANCODE_GRAVE},
    {KeyCode::LeftShift, SDL_SCANCODE_LSHIFT}, {KeyCode::RightShift, SDL_SCANCODE_RSHIFT},
    {KeyCode::LeftControl, SDL_SCANCODE_LCTRL}, {KeyCode::RightControl, SDL_SCANCODE_RCTRL},
    {KeyCode::LeftAlt, SDL_SCANCODE_LALT}, {KeyCode::RightAlt, SDL_SCANCODE_RALT},
}};

// The position in this array is the engine's button index, so the order is the mapping.
constexpr std::array<std::uint8_t, Input::MouseButtonCount> SdlButtons{SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                                                       SDL_BUTTON_X1, SDL_BUTTON_X2};

// SDL's own mouse presses made from touches (and touches made from the mouse) would report one
// finger twice: the fingers already arrive as touches.
bool FromTouch(Uint32 mouseId) { return mouseId == SDL_TOUCH_MOUSEID; }
bool FromMouse(SDL_TouchID touchId) { return touchId == SDL_MOUSE_TOUCHID; }

}  // namespace

void SdlEventTranslator::SetWindowGeometry(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    window_ = windowSize;
    drawable_ = drawableSize;
}

// Falls back as a pair: if either side is not positive, both come from Screen, so a half-set size
// is never mixed with the screen's.
glm::ivec2 SdlEventTranslator::drawableSize() const {
    return drawable_.x > 0 && drawable_.y > 0 ? drawable_ : glm::ivec2(Screen::width, Screen::height);
}

// Falling back to the drawable makes the ratio 1, so without a window, window units and pixels are
// the same.
glm::ivec2 SdlEventTranslator::windowSize() const {
    return window_.x > 0 && window_.y > 0 ? window_ : drawableSize();
}

glm::vec2 SdlEventTranslator::PixelFromWindow(int x, int y) const {
    // With a 1280 x 720 window on 2560 x 1440 pixels the ratio is 2. Point (0, 0) flips to row 720
    // - 1 - 0 = 719 and lands on pixel (0, 1438).
    const glm::vec2 ratio = glm::vec2(drawableSize()) / glm::vec2(windowSize());
    return glm::vec2(static_cast<float>(x), static_cast<float>(windowSize().y - 1 - y)) * ratio;
}

glm::ivec2 SdlEventTranslator::WindowFromPixel(glm::vec2 pixel) const {
    // Undoes PixelFromWindow in reverse order, scaling before flipping: pixel (0, 1438) scales to
    // row 719, and 720 - 1 - 719 gives back 0.
    const glm::vec2 window = pixel * glm::vec2(windowSize()) / glm::vec2(drawableSize());
    return {static_cast<int>(std::lround(window.x)), windowSize().y - 1 - static_cast<int>(std::lround(window.y))};
}

glm::vec2 SdlEventTranslator::PixelFromNormalized(float x, float y) const {
    // A finger's position is a fraction of the window and not a cell index, so the flip has no
    // extra -1: y = 0.25 on a drawable 1440 high gives 1080.
    return glm::vec2(x, 1.0f - y) * glm::vec2(drawableSize());
}

glm::vec2 SdlEventTranslator::NormalizedFromPixel(glm::vec2 pixel) const {
    const glm::vec2 n = pixel / glm::vec2(drawableSize());
    return {n.x, 1.0f - n.y};
}

KeyCode SdlEventTranslator::KeyFromScancode(int scancode) {
    for (const auto& [key, code] : ScancodeTable)
        if (code == scancode) return key;
    // None has no row of its own in the table; it is the answer for keys the game does not read.
    return KeyCode::None;
}

int SdlEventTranslator::ScancodeFromKey(KeyCode key) {
    for (const auto& [k, code] : ScancodeTable)
        if (k == key) return code;
    return SDL_SCANCODE_UNKNOWN;
}

int SdlEventTranslator::MouseButtonFromSdl(std::uint8_t sdlButton) {
    for (int i = 0; i < Input::MouseButtonCount; ++i)
        if (SdlButtons[static_cast<std::size_t>(i)] == sdlButton) return i;
    return -1;
}

std::uint8_t SdlEventTranslator::SdlFromMouseButton(int button) {
    // SDL numbers its buttons from 1, so 0 cannot be mistaken for a real one.
    return button >= 0 && button < Input::MouseButtonCount ? SdlButtons[static_cast<std::size_t>(button)] : 0;
}

// `cause` refers to one of the three flags, and the pause lasts while any of them is set.
// Minimising can bring a lost focus and a minimise event: the first pauses, the second changes
// nothing, and play resumes only once both are cleared.
void SdlEventTranslator::SetPauseCause(bool& cause, bool on) {
    cause = on;
    const bool paused = unfocused_ || minimized_ || background_;
    if (paused == paused_) return;
    // Stored before the calls below, so code that reacts to the notification already reads the new
    // state from paused().
    paused_ = paused;
    // A finger on the glass when the app loses the screen never sends its lift.
    if (paused) Input::CancelTouches();
    Application::NotifyPause(paused);
}

void SdlEventTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        // The pause starts when the app is about to leave and ends once it is back, so it covers
        // the whole time between.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPauseCause(background_, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPauseCause(background_, false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: SetPauseCause(unfocused_, true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetPauseCause(unfocused_, false); break;
                case SDL_WINDOWEVENT_MINIMIZED: SetPauseCause(minimized_, true); break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can return straight to maximised, so this event ends the
                // minimised state as well.
                case SDL_WINDOWEVENT_MAXIMIZED: SetPauseCause(minimized_, false); break;
                default: break;
            }
            break;
        // SDL marks only presses as repeats, so the filter below lets every release through.
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is no new press; Input ignores a press of a held key anyway.
            if (e.key.repeat == 0) Input::SetKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (!FromTouch(e.motion.which)) Input::SetMousePosition(PixelFromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (FromTouch(e.button.which)) break;
            // The position is set before the button, so a press is seen where it happened even if
            // no motion event came first.
            Input::SetMousePosition(PixelFromWindow(e.button.x, e.button.y));
            Input::SetMouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            // The precise values keep the fractions of a step that touchpads and smooth wheels
            // send; the integer fields would lose them.
            if (!FromTouch(e.wheel.which)) Input::AddMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (FromMouse(e.tfinger.touchId)) break;
            // A finger event proves there is a touch device, even if SDL had listed none when the
            // window was opened.
            Input::SetTouchSupported(true);
            const glm::vec2 p = PixelFromNormalized(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) Input::TouchDown(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERMOTION) Input::TouchMove(e.tfinger.fingerId, p);
            else Input::TouchUp(e.tfinger.fingerId, p);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
