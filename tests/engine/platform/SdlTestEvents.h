/*
 * Builds synthetic SDL_Event values: SdlEvent zeroes the whole event and sets its type, and the
 * other helpers start from it and fill in members of their own event kind. Whatever a helper
 * leaves unset, such as a timestamp or window id, therefore reads as zero.
 */
#pragma once
// SDL events as a device would send them, for feeding SdlEventTranslator directly.
#include <cstring>

#include <SDL_events.h>
#include <SDL_touch.h>

namespace engine_test {

inline SDL_Event SdlEvent(Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union, so clearing sizeof e covers the members of every event kind, not just
    // the common header.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

inline SDL_Event SdlKey(SDL_Scancode scancode, bool down, bool repeat = false) {
    SDL_Event e = SdlEvent(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

inline SDL_Event SdlMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e = SdlEvent(SDL_MOUSEMOTION);
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event SdlButton(Uint8 button, bool down, int x = 0, int y = 0, Uint32 which = 0) {
    SDL_Event e = SdlEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The caller picks the finger event type; x and y follow SDL's normalised 0 to 1 range, not
// pixels.
inline SDL_Event SdlFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e = SdlEvent(type);
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event SdlWindow(Uint8 event) {
    SDL_Event e = SdlEvent(SDL_WINDOWEVENT);
    e.window.event = event;
    return e;
}

}  // namespace engine_test
