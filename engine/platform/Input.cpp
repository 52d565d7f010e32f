/*
 * Collects key, mouse and touch events as they arrive and turns them into state for one frame at a
 * time. The setters write to static state shared by the whole process, and BeginFrame latches the
 * pending part into the edges, scroll and touch list that the getters return. Held states and the
 * mouse position don't wait for it: they change as soon as the event is fed. Nothing here locks,
 * so feeding, latching and reading must not overlap between threads.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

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

// A finger as the events describe it, and what was last reported of it.
struct FingerRecord {
    std::int64_t deviceFinger = 0;
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 reportedPosition{0.0f};
    TouchPhase reportedPhase = TouchPhase::Began;
    bool reported = false;
    bool moved = false;
    bool lifted = false;
    bool canceled = false;
};

std::array<ButtonState, kKeys> keys;
std::array<ButtonState, Input::MouseButtonCount> buttons;
glm::vec2 mouse{0.0f};
glm::vec2 pendingScroll{0.0f};
glm::vec2 frameScroll{0.0f};
std::vector<FingerRecord> fingers;
std::vector<Touch> frameTouches;
bool touchScreen = false;
std::array<bool, Input::MouseButtonCount> claimedButtons{};
std::array<bool, Input::MouseButtonCount> heldLastFrame{};
std::vector<int> claimedFingers;

// Repeats of the current state are dropped, so an auto-repeating key gives one down edge. A press
// and release between two latches leave held false with both pending flags set, which is how a
// quick click survives.
void Press(ButtonState& b, bool down) {
    if (down == b.held) return;
    b.held = down;
    (down ? b.pendingDown : b.pendingUp) = true;
}

// Overwrites the previous edges, so a second call in the same frame would lose them.
void Latch(ButtonState& b) {
    b.wentDown = b.pendingDown;
    b.wentUp = b.pendingUp;
    b.pendingDown = b.pendingUp = false;
}

// Codes outside the table share slot 0. SetKey never presses that slot, so the getters answer
// false for such a code without a check of their own.
int Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeys ? i : 0;
}

// The finger that is still down under this device id (a lifted one may linger until reported).
FingerRecord* FindDown(std::int64_t deviceFinger) {
    for (FingerRecord& f : fingers)
        if (f.deviceFinger == deviceFinger && !f.lifted) return &f;
    return nullptr;
}

// A touch already reported as ended leaves at the next latch, so its id is free.
bool Gone(const FingerRecord& f) {
    return f.reported && (f.reportedPhase == TouchPhase::Ended || f.reportedPhase == TouchPhase::Canceled);
}

// Picks the lowest number no live touch has. With 0 and 1 in use and 0 already reported as ended,
// a new finger gets 0; while that end is still unreported, it gets 2.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(fingers.begin(), fingers.end(), [id](const FingerRecord& f) { return f.fingerId == id && !Gone(f); });
        if (!used) return id;
    }
}

// Ended touches are erased before the list is rebuilt, so a tap between frames gives Began, then
// Ended, then no entry.
void LatchTouches() {
    std::erase_if(fingers, Gone);
    frameTouches.clear();
    for (FingerRecord& f : fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        if (!f.reported) {
            // A touch that also lifted already ends next frame, so its press is seen first.
            t.phase = TouchPhase::Began;
        } else if (f.lifted) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.reportedPosition;
        } else if (f.moved) {
            t.phase = TouchPhase::Moved;
            t.deltaPosition = f.position - f.reportedPosition;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        f.reported = true;
        f.reportedPhase = t.phase;
        // The next delta is measured from here. A finger that lands at x 10 and slides to 14
        // before its first report begins at 14, and the slide does not show up later as movement.
        f.reportedPosition = f.position;
        f.moved = false;
        frameTouches.push_back(t);
    }
}

}  // namespace

bool Input::GetKey(KeyCode key) { return keys[Index(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return keys[Index(key)].wentDown; }
bool Input::GetKeyUp(KeyCode key) { return keys[Index(key)].wentUp; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].held; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].wentDown; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < MouseButtonCount && buttons[b].wentUp; }
glm::vec2 Input::mousePosition() { return mouse; }
glm::vec2 Input::mouseScrollDelta() { return frameScroll; }

int Input::touchCount() { return static_cast<int>(frameTouches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw ArgumentOutOfRange("Input.GetTouch: index " + std::to_string(index) + " is outside the " +
                                 std::to_string(touchCount()) + " touches of this frame; read Input::touchCount() first");
    return frameTouches[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() { return touchScreen; }

void Input::BeginFrame() {
    // A claim ends once its press is over: from the frame after the one that saw the release, so
    // a new press in that frame is free again.
    for (int b = 0; b < MouseButtonCount; ++b)
        if (!heldLastFrame[b]) claimedButtons[b] = false;
    for (auto& k : keys) Latch(k);
    for (auto& b : buttons) Latch(b);
    frameScroll = pendingScroll;
    pendingScroll = glm::vec2(0.0f);
    LatchTouches();
    // Updated after the claim test above, which therefore still sees the previous frame: a button
    // released in frame 5 keeps its claim through 5 and loses it at the start of 6.
    for (int b = 0; b < MouseButtonCount; ++b) heldLastFrame[b] = buttons[b].held;
    // Needs the new touch list. A claim made on a Began touch lasts while that id is reported in
    // later phases; a Began with a claimed id is a new finger reusing the number, so the old claim
    // must not carry over.
    std::erase_if(claimedFingers, [](int id) {
        return std::none_of(frameTouches.begin(), frameTouches.end(),
                            [id](const Touch& t) { return t.fingerId == id && t.phase != TouchPhase::Began; });
    });
}

void Input::ClaimMouseButton(int b) {
    if (b >= 0 && b < MouseButtonCount) claimedButtons[b] = true;
}
bool Input::IsMouseButtonClaimed(int b) { return b >= 0 && b < MouseButtonCount && claimedButtons[b]; }
void Input::ClaimTouch(int fingerId) {
    if (!IsTouchClaimed(fingerId)) claimedFingers.push_back(fingerId);
}
bool Input::IsTouchClaimed(int fingerId) {
    return std::find(claimedFingers.begin(), claimedFingers.end(), fingerId) != claimedFingers.end();
}

void Input::SetKey(KeyCode key, bool down) {
    if (Index(key) != 0) Press(keys[Index(key)], down);
}
void Input::SetMouseButton(int b, bool down) {
    if (b >= 0 && b < MouseButtonCount) Press(buttons[b], down);
}
void Input::SetMousePosition(glm::vec2 p) { mouse = p; }
void Input::AddMouseScroll(glm::vec2 delta) { pendingScroll += delta; }

void Input::TouchDown(std::int64_t deviceFinger, glm::vec2 position) {
    // The platform lost this finger's lift; end the old touch where it was last seen.
    if (FingerRecord* stale = FindDown(deviceFinger)) stale->lifted = true;
    FingerRecord f;
    f.deviceFinger = deviceFinger;
    // A stale touch marked just above still holds its id, so the new one gets another number and
    // both can be reported in the same frame.
    f.fingerId = FreeFingerId();
    f.position = position;
    f.reportedPosition = position;
    // Adding can move the records, so a pointer from FindDown is no longer valid after this.
    fingers.push_back(f);
}

void Input::TouchMove(std::int64_t deviceFinger, glm::vec2 position) {
    FingerRecord* f = FindDown(deviceFinger);
    if (f == nullptr || f->position == position) return;
    f->position = position;
    f->moved = true;
}

void Input::TouchUp(std::int64_t deviceFinger, glm::vec2 position) {
    FingerRecord* f = FindDown(deviceFinger);
    if (f == nullptr) return;
    f->position = position;
    f->lifted = true;
}

void Input::CancelTouches() {
    for (FingerRecord& f : fingers) {
        // A finger that already lifted keeps its normal Ended.
        if (f.lifted) continue;
        f.lifted = true;
        f.canceled = true;
    }
}

void Input::SetTouchSupported(bool supported) { touchScreen = supported; }

void Input::Reset() {
    keys = {};
    buttons = {};
    mouse = glm::vec2(0.0f);
    pendingScroll = frameScroll = glm::vec2(0.0f);
    fingers.clear();
    frameTouches.clear();
    touchScreen = false;
    claimedButtons = {};
    heldLastFrame = {};
    claimedFingers.clear();
}

}  // namespace engine
