#include "engine/platform/Input.h"

namespace engine {

namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);

// A button's state: held now, and the transitions seen since the last frame began.
struct ButtonState {
    bool held = false;
    bool wentDown = false;
    bool wentUp = false;
    bool pendingDown = false;
    bool pendingUp = false;
};

std::array<ButtonState, kKeys> keys;
std::array<ButtonState, Input::MouseButtonCount> buttons;
glm::vec2 mouse{0.0f};

void Press(ButtonState& b, bool down) {
    if (down == b.held) return;
    b.held = down;
    (down ? b.pendingDown : b.pendingUp) = true;
}

void Latch(ButtonState& b) {
    b.wentDown = b.pendingDown;
    b.wentUp = b.pendingUp;
    b.pendingDown = b.pendingUp = false;
}

int Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeys ? i : 0;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return keys[Index(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return keys[Index(key)].wentDown; }
bool Input::GetKeyUp(KeyCode key) { return keys[Index(key)].wentUp; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].wentDown; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].wentUp; }
glm::vec2 Input::mousePosition() { return mouse; }

void Input::BeginFrame() {
    for (auto& k : keys) Latch(k);
    for (auto& b : buttons) Latch(b);
}

void Input::SetKey(KeyCode key, bool down) {
    if (Index(key) != 0) Press(keys[Index(key)], down);
}
void Input::SetMouseButton(int b, bool down) {
    if (b >= 0 && b < MouseButtonCount) Press(buttons[b], down);
}
void Input::SetMousePosition(glm::vec2 p) { mouse = p; }

void Input::Reset() {
    keys = {};
    buttons = {};
    mouse = glm::vec2(0.0f);
}

}  // namespace engine
