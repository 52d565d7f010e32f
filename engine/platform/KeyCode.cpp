/*
 * Converts between key codes and their names through one table indexed by the enumerator's value,
 * so both directions share the same spelling.
 */
#include "engine/platform/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Entries must follow the enum's order. The size comes from Count, so too many names fail to
// compile, but a forgotten one leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> Names{
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Escape", "Return", "Space", "Tab", "Backspace", "BackQuote",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};

bool SameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    // std::tolower is undefined for negative values, hence the casts.
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    // Both must end together, or "F1" would match "F10".
    return i == a.size() && b[i] == '\0';
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
    // A negative value becomes a huge index, so one comparison covers both ends.
    const auto i = static_cast<std::size_t>(key);
    return i < Names.size() ? Names[i] : Names[0];
}

std::optional<KeyCode> ParseKeyCode(const std::string& name) {
    for (std::size_t i = 1; i < Names.size(); ++i)
        if (SameIgnoringCase(name, Names[i])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
