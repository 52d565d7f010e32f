// SdlEventTranslator: SDL events become Input state, the quit request and pause notifications,
// frame by frame through the real main loop (null backend) or directly.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/EngineTestSupport.h"
#include "engine/platform/SdlTestEvents.h"

namespace engine_test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::SdlEventTranslator;

// What one frame's Update saw of a key or button.
struct Edge {
    // The three are independent: a tap inside one frame gives both edges with held false, and a
    // release followed by a press gives both with held true.
    bool held, down, up;
    bool operator==(const Edge&) const = default;
};
// Lets a failed EXPECT_EQ print the three flags by name.
std::ostream& operator<<(std::ostream& os, const Edge& s) {
    return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// Most cases go through the fixture's backend, so events take the same path as in the main loop;
// the mouse geometry case drives its own translators.
class SdlEventTranslatorTest : public EngineTest {
protected:
    // Keeps the given order, which matters: {down, up} is a tap, {up, down} a release and new
    // press. No frame is run here, so callers choose whether to check before or after one.
    void Inject(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) backend.InjectEvent(e);
    }
};

TEST_F(SdlEventTranslatorTest, EveryKeyHasItsOwnScancodeAndKeysFollowThePhysicalKey) {
    std::set<int> seen;
    // Starts at 1 to pass over KeyCode::None, which has no scancode, and stops before Count, which
    // is not a key. A key added to the enum without a mapping fails here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        const int code = SdlEventTranslator::ScancodeFromKey(key);
        EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << engine::KeyCodeName(key);
        EXPECT_EQ(SdlEventTranslator::KeyFromScancode(code), key) << engine::KeyCodeName(key);
        // insert reports false when the scancode was already in the set, meaning two keys would
        // answer to one physical key.
        EXPECT_TRUE(seen.insert(code).second) << engine::KeyCodeName(key) << " shares a scancode";
        EXPECT_EQ(engine::ParseKeyCode(engine::KeyCodeName(key)), key);
    }
    struct Case {
        KeyCode key;
        SDL_Scancode scancode;
    };
    // The round trip above would still pass if two keys had their scancodes swapped, so a few
    // pairs are pinned to their SDL constants.
    for (const Case& c : {Case{KeyCode::W, SDL_SCANCODE_W}, Case{KeyCode::BackQuote, SDL_SCANCODE_GRAVE},
                          Case{KeyCode::Alpha1, SDL_SCANCODE_1}, Case{KeyCode::LeftControl, SDL_SCANCODE_LCTRL},
                          Case{KeyCode::F12, SDL_SCANCODE_F12}, Case{KeyCode::Return, SDL_SCANCODE_RETURN}})
        EXPECT_EQ(SdlEventTranslator::ScancodeFromKey(c.key), c.scancode) << engine::KeyCodeName(c.key);

    // On an AZERTY layout the key under the left ring finger types "z" but is still W.
    SDL_Event azerty = SdlKey(SDL_SCANCODE_W, true);
    // Only the layout's symbol is changed; the scancode stays W, so a translator reading `sym`
    // would report Z.
    azerty.key.keysym.sym = SDLK_z;
    Inject({azerty});
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));
    EXPECT_EQ(engine::ParseKeyCode("leftshift"), KeyCode::LeftShift) << "names parse in any case";
    EXPECT_EQ(engine::ParseKeyCode("None"), std::nullopt);
}

// `frames` and `seen` run in parallel: entry f holds the events injected before frame f and what
// Update must then see. An empty entry is a frame with no events, in which old edges must be gone.
TEST_F(SdlEventTranslatorTest, KeyEdgesAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;  // events pumped before each frame
        std::vector<Edge> seen;                      // what Update saw in each frame
    };
    const SDL_Event down = SdlKey(SDL_SCANCODE_SPACE, true);
    // The third argument marks the event as an auto-repeat, which SDL sends as further key-down
    // events while a key stays held.
    const SDL_Event repeat = SdlKey(SDL_SCANCODE_SPACE, true, true);
    const SDL_Event up = SdlKey(SDL_SCANCODE_SPACE, false);
    const std::vector<Case> cases{
        {"press, hold, release", {{down}, {}, {up}, {}},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"auto-repeat is no new press", {{down}, {repeat}, {repeat, up}},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
        {"a tap inside one frame gives both edges in it", {{down, up}, {}},
         {{false, true, true}, {false, false, false}}},
        {"release and press again inside one frame", {{down}, {up, down}, {}},
         {{true, true, false}, {true, true, true}, {true, false, false}}},
    };
    Recorder* probe = Spawn("Probe");
    Edge seen{};
    probe->onUpdate = [&seen](Recorder&) {
        seen = {Input::GetKey(KeyCode::Space), Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)};
    };
    for (const Case& c : cases) {
        // One probe serves every case and the last one ends with Space held, so leftover state is
        // dropped before each case begins.
        Input::Reset();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            Inject(c.frames[f]);
            Frame();
            EXPECT_EQ(seen, c.seen[f]) << c.name << ", frame " << f;
        }
    }
}

// SDL numbers left, middle and right as 1, 2 and 3, while Input uses 0 for left, 1 for right and 2
// for middle. Subtracting one would therefore swap the middle and right buttons.
TEST_F(SdlEventTranslatorTest, FiveMouseButtonsWithTheFirstSideButtonAsThree) {
    struct Case {
        Uint8 sdl;
        int index;
    };
    for (const Case& c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2},
                          Case{SDL_BUTTON_X1, 3}, Case{SDL_BUTTON_X2, 4}}) {
        Input::Reset();
        Inject({SdlButton(c.sdl, true)});
        Frame();
        // Reads all the buttons, not just the pressed one, so a press that also lands on another
        // index is noticed.
        for (int b = 0; b < Input::MouseButtonCount; ++b) {
            EXPECT_EQ(Input::GetMouseButton(b), b == c.index) << "SDL button " << int(c.sdl) << ", reading " << b;
            EXPECT_EQ(Input::GetMouseButtonDown(b), b == c.index) << "SDL button " << int(c.sdl) << ", reading " << b;
        }
        Inject({SdlButton(c.sdl, false)});
        Frame();
        EXPECT_FALSE(Input::GetMouseButton(c.index));
        EXPECT_TRUE(Input::GetMouseButtonUp(c.index));
        // The reverse mapping must agree, so an index can be turned back into the SDL button it
        // came from.
        EXPECT_EQ(SdlEventTranslator::SdlFromMouseButton(c.index), c.sdl);
    }
}

// y is flipped in window points first and scaled afterwards: pixel y = (360 - 1 - y) * 2. Row 0
// gives 718, row 180 gives 358 and the last row, 359, gives 0. Scaling before flipping would give
// 719 for row 0.
TEST_F(SdlEventTranslatorTest, MousePositionIsInDrawablePixelsFromTheBottomLeft) {
    SdlEventTranslator t;
    t.SetWindowGeometry({640, 360}, {1280, 720});  // a 2x high-DPI window
    struct Case {
        int x, y;
        glm::vec2 pixel;
    };
    for (const Case& c : {Case{0, 0, {0, 718}}, Case{639, 359, {1278, 0}}, Case{320, 180, {640, 358}}, Case{10, 359, {20, 0}}}) {
        // Translate writes to Input directly, so the position can be read without running a frame.
        t.Translate(SdlMotion(c.x, c.y));
        EXPECT_EQ(Input::mousePosition(), c.pixel) << "window point " << c.x << "," << c.y;
        EXPECT_EQ(t.WindowFromPixel(c.pixel), glm::ivec2(c.x, c.y)) << "and back";
    }
    // Window point (100, 50) becomes x = 200 and y = (359 - 50) * 2 = 618.
    t.Translate(SdlButton(SDL_BUTTON_LEFT, true, 100, 50));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200, 618)) << "a press also moves the pointer where it happened";

    // Without SetWindowGeometry the flip uses the default Screen height of 720: y 0 becomes 719
    // and y 360 becomes 359.
    SdlEventTranslator headless;  // no window: the Screen's size, ratio 1
    headless.Translate(SdlMotion(0, 0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 719));
    headless.Translate(SdlMotion(640, 360));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 359));
    EXPECT_EQ(headless.WindowFromPixel({640, 359}), glm::ivec2(640, 360));
}

TEST_F(SdlEventTranslatorTest, FingersBecomeTouchesAndSdlsSyntheticCopiesAreIgnored) {
    // A marker position: if SDL's made-up motion to (300, 300) got through, it would be
    // overwritten.
    Input::SetMousePosition({5, 5});
    // SDL's mouse made from a finger, and its finger made from the mouse.
    Inject({SdlMotion(300, 300, SDL_TOUCH_MOUSEID), SdlButton(SDL_BUTTON_LEFT, true, 300, 300, SDL_TOUCH_MOUSEID),
            SdlFinger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 5));
    // A finger invented from the mouse must not make a machine without a touch screen claim to
    // have one.
    EXPECT_FALSE(Input::touchSupported());

    // A real finger and the mouse press SDL makes up from it: one touch, no click.
    Inject({SdlFinger(SDL_FINGERDOWN, 42, 0.25f, 0.25f), SdlButton(SDL_BUTTON_LEFT, true, 320, 180, SDL_TOUCH_MOUSEID)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // On the 1280 x 720 screen, 0.25 * 1280 = 320 and (1 - 0.25) * 720 = 540. The normalised
    // position is continuous, so no pixel is subtracted as it is for the mouse.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(320, 540)) << "normalised from the top-left, in pixels from the bottom-left";
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::touchSupported());
    // Valid indices end at touchCount() - 1; with one touch, index 1 throws.
    EXPECT_THROW(Input::GetTouch(1), engine::ArgumentOutOfRange);

    // Losing focus cancels the finger, whose lift will never come.
    Inject({SdlWindow(SDL_WINDOWEVENT_FOCUS_LOST)});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    // The cancelled touch is reported for one frame, so that game code can react to it, and is
    // gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, WheelNotchesAddUpWithinAFrame) {
    SDL_Event wheel = SdlEvent(SDL_MOUSEWHEEL);
    wheel.wheel.y = 1;
    // The precise value differs from the whole notch on purpose: two events give 2 * 1.5 = 3.0.
    // Using `y` would give 2, and counting the touch-made copy would give 4.5.
    wheel.wheel.preciseY = 1.5f;
    SDL_Event fromTouch = wheel;
    fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
    Inject({wheel, wheel, fromTouch});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    // The total belongs to a single frame, so without new events it falls back to zero.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(SdlEventTranslatorTest, PauseIsNotifiedOnlyWhenItChanges) {
    Spawn("Game");
    std::vector<bool> pauses;
    const engine::EventToken token = engine::Application::pauseChanged.Subscribe([&](bool p) { pauses.push_back(p); });
    // `after` is the whole history so far, not only the newest entry, so a repeated notification
    // shows up as an extra element.
    struct Step {
        SDL_Event event;
        std::vector<bool> after;
    };
    // Focus loss and minimising are separate reasons to pause, and the game resumes only once
    // neither holds. The first FOCUS_GAINED reports nothing because the game starts unpaused. On
    // the way to the background the first of the two events pauses; on the way back only the
    // second resumes.
    const std::vector<Step> steps{
        {SdlWindow(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {SdlWindow(SDL_WINDOWEVENT_FOCUS_LOST), {true}},
        {SdlWindow(SDL_WINDOWEVENT_MINIMIZED), {true}},
        {SdlWindow(SDL_WINDOWEVENT_RESTORED), {true}},  // restored, but still without focus
        {SdlWindow(SDL_WINDOWEVENT_FOCUS_GAINED), {true, false}},
        {SdlWindow(SDL_WINDOWEVENT_FOCUS_GAINED), {true, false}},
        {SdlEvent(SDL_APP_WILLENTERBACKGROUND), {true, false, true}},
        {SdlEvent(SDL_APP_DIDENTERBACKGROUND), {true, false, true}},
        {SdlEvent(SDL_APP_WILLENTERFOREGROUND), {true, false, true}},
        {SdlEvent(SDL_APP_DIDENTERFOREGROUND), {true, false, true, false}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // No frame is run: listeners are told while the event is being handled, so a pause does
        // not wait for an Update.
        Inject({steps[i].event});
        EXPECT_EQ(pauses, steps[i].after) << "after step " << i;
    }
    // The component receives the same four changes as the subscriber, in the same order.
    EXPECT_EQ(EntriesOf("Game.OnApplicationPause"),
              (std::vector<std::string>{"Game.OnApplicationPause(true)", "Game.OnApplicationPause(false)",
                                        "Game.OnApplicationPause(true)", "Game.OnApplicationPause(false)"}));
    EXPECT_FALSE(backend.events().paused());
    // pauseChanged is static and outlives this test, while the handler refers to the local
    // `pauses`; a handler left behind would write to a dead vector.
    engine::Application::pauseChanged.Unsubscribe(token);
}

TEST_F(SdlEventTranslatorTest, QuitAndWindowCloseRequestTheNormalQuit) {
    for (const SDL_Event& e : {SdlEvent(SDL_QUIT), SdlWindow(SDL_WINDOWEVENT_CLOSE), SdlEvent(SDL_APP_TERMINATING)}) {
        // A quit request stays set, so without this reset the first event would make the later
        // ones pass as well.
        engine::Application::Reset();
        Inject({e});
        EXPECT_TRUE(engine::Application::IsQuitRequested()) << "event type " << e.type;
    }
}

}  // namespace
}  // namespace engine_test
