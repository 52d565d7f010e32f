/*
 * Turns queued script events into SDL events and injects them into the wrapped backend. The
 * constructor and Append fill the queue, PumpEvents walks it in frame order with next_, and Play
 * builds what each entry needs. Play also keeps the state that later events depend on: pointer
 * position, held buttons and finger positions. Two finger records exist because they describe
 * different moments: fingersQueued_ holds for the end of the queue and serves Append's checks,
 * while fingers_ holds for the point playback has reached.
 */
#include "engine/platform/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>
#include <utility>

#include <SDL_events.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Any id but SDL_MOUSE_TOUCHID, which marks touches SDL makes up from the mouse.
constexpr SDL_TouchID ScriptTouchDevice = 1;

// SDL_Event is a union, so clearing all of it leaves zero in every field that Play does not set,
// such as the timestamp, window id and key repeat.
SDL_Event Blank(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// The key code an unmodified US layout gives; the game reads the scancode.
SDL_Keycode KeycodeFor(KeyCode key, SDL_Scancode scancode) {
    // The arithmetic relies on A to Z and Alpha0 to Alpha9 being consecutive in KeyCode: C lies
    // two past A and gives 'c'. SDL's letter key codes are the lower-case characters.
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return 'a' + (k - static_cast<int>(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return '0' + (k - static_cast<int>(KeyCode::Alpha0));
    switch (key) {
        case KeyCode::Escape: return SDLK_ESCAPE;
        case KeyCode::Return: return SDLK_RETURN;
        case KeyCode::Space: return SDLK_SPACE;
        case KeyCode::Tab: return SDLK_TAB;
        case KeyCode::Backspace: return SDLK_BACKSPACE;
        case KeyCode::BackQuote: return SDLK_BACKQUOTE;
        // Keys that type no character, such as arrows, F1 or the shifts: SDL derives their key
        // code from the scancode.
        default: return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(PlatformBackend& inner, InputScript script)
    : inner_(inner), events_(script.events()) {
    // Runs through the touches without playing them. Begin 0, begin 1, end 0 leaves {1}, so a
    // later script may begin finger 0 but not 1.
    for (const ScriptedInputEvent& e : events_) {
        if (e.type == ScriptedInputEvent::Type::TouchBegin) fingersQueued_.insert(e.finger);
        if (e.type == ScriptedInputEvent::Type::TouchEnd) fingersQueued_.erase(e.finger);
    }
}

void InputScriptPlayer::Append(const InputScript& more) {
    // The queue is sorted, so its last event has the latest frame. With frameCount 10 and a last
    // queued event at frame 15, the bound is 15; once everything has been delivered it is 11.
    std::int64_t earliest = std::max<std::int64_t>(Time::frameCount + 1, next_ < events_.size() ? events_.back().frame : 0);
    // The checks change this copy, and the members are touched only after the loop, so a throw
    // leaves the queue and its finger record as they were.
    std::set<int> fingers = fingersQueued_;
    using Type = ScriptedInputEvent::Type;
    for (const ScriptedInputEvent& e : more.events()) {
        const std::string at = more.source() + ":" + std::to_string(e.line) + ": ";
        if (e.frame < earliest)
            throw Format(at + "frame " + std::to_string(e.frame) + " comes too late to play; the next event may be at frame " +
                         std::to_string(earliest) + " at the earliest");
        earliest = e.frame;
        if (e.type == Type::TouchBegin && !fingers.insert(e.finger).second)
            throw Format(at + "finger " + std::to_string(e.finger) + " is already down from an earlier script");
        if (e.type == Type::TouchEnd) fingers.erase(e.finger);
    }
    // next_ is an index into events_, so it must return to 0 together with this erase, or
    // undelivered events would be skipped.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    events_.insert(events_.end(), more.events().begin(), more.events().end());
    fingersQueued_ = std::move(fingers);
}

void InputScriptPlayer::PumpEvents() {
    inner_.PumpEvents();
    // An event whose frame has already passed is still delivered, thanks to <=. The loop stops at
    // the first later event, which is why the queue must stay sorted.
    const std::int64_t frame = Time::frameCount + 1;
    while (next_ < events_.size() && events_[next_].frame <= frame) Play(events_[next_++]);
}

void InputScriptPlayer::Play(const ScriptedInputEvent& s) {
    using Type = ScriptedInputEvent::Type;
    const SdlEventTranslator& geometry = inner_.events();
    switch (s.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            SDL_Event e = Blank(s.type == Type::KeyDown ? SDL_KEYDOWN : SDL_KEYUP);
            e.key.state = s.type == Type::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(SdlEventTranslator::ScancodeFromKey(s.key));
            // Reads the scancode set just above, so the two assignments must keep this order.
            e.key.keysym.sym = KeycodeFor(s.key, e.key.keysym.scancode);
            inner_.InjectEvent(e);
            break;
        }
        case Type::MouseMove: {
            const glm::ivec2 to = geometry.WindowFromPixel(s.value);
            SDL_Event e = Blank(SDL_MOUSEMOTION);
            // A move carries the buttons held by the script, as a real drag does.
            e.motion.state = buttonMask_;
            e.motion.x = to.x;
            e.motion.y = to.y;
            // Measured before mouse_ is overwritten: from x 100 to 130 gives xrel 30. The first
            // scripted move counts from (0, 0).
            e.motion.xrel = to.x - mouse_.x;
            e.motion.yrel = to.y - mouse_.y;
            mouse_ = to;
            inner_.InjectEvent(e);
            break;
        }
        case Type::MouseDown:
        case Type::MouseUp: {
            const bool down = s.type == Type::MouseDown;
            SDL_Event e = Blank(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
            e.button.button = SdlEventTranslator::SdlFromMouseButton(s.button);
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            // Button lines have no position, so the click lands where the last scripted move left
            // the pointer.
            e.button.x = mouse_.x;
            e.button.y = mouse_.y;
            // SDL_BUTTON(n) is 1 << (n - 1): SDL button 3 gives 4, so holding 1 and 3 makes the
            // mask 5.
            const unsigned bit = SDL_BUTTON(e.button.button);
            buttonMask_ = down ? (buttonMask_ | bit) : (buttonMask_ & ~bit);
            inner_.InjectEvent(e);
            break;
        }
        case Type::MouseScroll: {
            SDL_Event e = Blank(SDL_MOUSEWHEEL);
            // The integer fields hold whole notches cut towards zero, the precise ones keep the
            // fraction: -1.5 gives -1 and -1.5, 0.5 gives 0 and 0.5.
            e.wheel.x = static_cast<Sint32>(std::trunc(s.value.x));
            e.wheel.y = static_cast<Sint32>(std::trunc(s.value.y));
            e.wheel.preciseX = s.value.x;
            e.wheel.preciseY = s.value.y;
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = mouse_.x;
            e.wheel.mouseY = mouse_.y;
            inner_.InjectEvent(e);
            break;
        }
        case Type::TouchBegin:
        case Type::TouchMove:
        case Type::TouchEnd: {
            const Uint32 type = s.type == Type::TouchBegin ? SDL_FINGERDOWN : s.type == Type::TouchMove ? SDL_FINGERMOTION : SDL_FINGERUP;
            // Copied out before the map changes below. A touch end has no position in the script,
            // so the finger lifts where it last was; testing count first avoids inserting an entry
            // through operator[].
            const glm::vec2 last = fingers_.count(s.finger) != 0 ? fingers_[s.finger] : glm::vec2(0.0f);
            const glm::vec2 at = s.type == Type::TouchEnd ? last : geometry.NormalizedFromPixel(s.value);
            SDL_Event e = Blank(type);
            e.tfinger.touchId = ScriptTouchDevice;
            e.tfinger.fingerId = s.finger;
            e.tfinger.x = at.x;
            e.tfinger.y = at.y;
            // Deltas are in the same normalised units as the position: from 0.25 to 0.5 gives
            // 0.25. A begin or end reports no movement.
            e.tfinger.dx = s.type == Type::TouchMove ? at.x - last.x : 0.0f;
            e.tfinger.dy = s.type == Type::TouchMove ? at.y - last.y : 0.0f;
            e.tfinger.pressure = s.type == Type::TouchEnd ? 0.0f : 1.0f;
            if (s.type == Type::TouchEnd) fingers_.erase(s.finger);
            else fingers_[s.finger] = at;
            inner_.InjectEvent(e);
            break;
        }
        case Type::AppPause:
            // SDL announces the change in two steps, "will" before "did", so both are injected in
            // that order.
            inner_.InjectEvent(Blank(SDL_APP_WILLENTERBACKGROUND));
            inner_.InjectEvent(Blank(SDL_APP_DIDENTERBACKGROUND));
            break;
        case Type::AppResume:
            inner_.InjectEvent(Blank(SDL_APP_WILLENTERFOREGROUND));
            inner_.InjectEvent(Blank(SDL_APP_DIDENTERFOREGROUND));
            break;
        case Type::Quit:
            inner_.InjectEvent(Blank(SDL_QUIT));
            break;
    }
}

}  // namespace engine
