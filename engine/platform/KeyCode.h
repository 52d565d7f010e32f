#pragma once
// Keys the game reads. Values are ours; backends translate their own key codes. Keys are
// identified by their place on the keyboard (a US layout's labels), not by the character they
// type, so W A S D sit under the same fingers on every layout.
#include <optional>
#include <string>

namespace engine {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, Return, Space, Tab, Backspace, BackQuote,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

// The enumerator's name ("W", "Alpha1", "LeftShift"); "None" for values outside the list.
const char* KeyCodeName(KeyCode key);
// The key of that name, in any letter case; empty for "None" and unknown names.
std::optional<KeyCode> ParseKeyCode(const std::string& name);

}  // namespace engine
