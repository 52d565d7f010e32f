#pragma once
// Keys the game reads. Values are ours; backends translate their own key codes.
namespace engine {

enum class KeyCode {
    None = 0,
    Escape, Return, Space, Tab, Backspace, BackQuote,
    W, A, S, D, Q, E, R, F, P,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

}  // namespace engine
