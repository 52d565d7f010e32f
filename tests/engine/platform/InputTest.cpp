// Input: presses and releases fed between frames become this frame's edges, latched once per
// frame; events the backend pumps at the start of a frame count for that same frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/app/MainLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyCode.h"

namespace engine_test {
namespace {

using engine::Input;
using engine::KeyCode;

// What Update saw of one key.
struct KeySample {
    bool held, down, up;
    bool operator==(const KeySample&) const = default;
};

std::ostream& operator<<(std::ostream& os, const KeySample& s) {
    return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

class InputTest : public EngineTest {
protected:
    // Runs one frame and returns what a component saw of `key` during Update.
    KeySample FrameSeeing(KeyCode key) {
        KeySample seen{};
        probe_->onUpdate = [&seen, key](Recorder&) {
            seen = {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
        };
        Frame();
        probe_->onUpdate = nullptr;
        return seen;
    }

    void SetUp() override {
        EngineTest::SetUp();
        probe_ = Spawn("InputProbe");
        Frame();
    }

    Recorder* probe_ = nullptr;
};

TEST_F(InputTest, PressHoldAndReleaseGiveOneEdgeEach) {
    Input::SetKey(KeyCode::Space, true);
    EXPECT_EQ(FrameSeeing(KeyCode::Space), (KeySample{true, true, false}));
    EXPECT_EQ(FrameSeeing(KeyCode::Space), (KeySample{true, false, false})) << "held, no new edge";
    Input::SetKey(KeyCode::Space, true);  // a repeat while held is no new press
    EXPECT_EQ(FrameSeeing(KeyCode::Space), (KeySample{true, false, false}));
    Input::SetKey(KeyCode::Space, false);
    EXPECT_EQ(FrameSeeing(KeyCode::Space), (KeySample{false, false, true}));
    EXPECT_EQ(FrameSeeing(KeyCode::Space), (KeySample{false, false, false}));
    EXPECT_EQ(FrameSeeing(KeyCode::Escape), (KeySample{false, false, false})) << "other keys are untouched";
}

TEST_F(InputTest, TapBetweenTwoFramesGivesBothEdgesInTheNextFrame) {
    Input::SetKey(KeyCode::E, true);
    Input::SetKey(KeyCode::E, false);
    EXPECT_EQ(FrameSeeing(KeyCode::E), (KeySample{false, true, true}));
    EXPECT_EQ(FrameSeeing(KeyCode::E), (KeySample{false, false, false}));
}

TEST_F(InputTest, MouseButtonsLatchLikeKeys) {
    bool down = false, up = false, held = false;
    probe_->onUpdate = [&](Recorder&) {
        down = Input::GetMouseButtonDown(1);
        up = Input::GetMouseButtonUp(1);
        held = Input::GetMouseButton(1);
    };
    Input::SetMouseButton(1, true);
    Input::SetMouseButton(1, false);
    Input::SetMousePosition({12.0f, 34.0f});
    Frame();
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
    EXPECT_FALSE(held);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(12.0f, 34.0f));
    Frame();
    EXPECT_FALSE(down);
    EXPECT_FALSE(up);
    // Out-of-range buttons and KeyCode::None read as never pressed.
    Input::SetMouseButton(7, true);
    Input::SetKey(KeyCode::None, true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

// A backend that feeds scripted key events when the frame pumps them.
class ScriptedBackend final : public engine::PlatformBackend {
public:
    const char* Name() const override { return "scripted"; }
    void PumpEvents() override {
        if (onPump) onPump();
    }
    void Present() override {}
    bool PacesFrames() const override { return false; }
    std::function<void()> onPump;
};

TEST_F(InputTest, EventsPumpedAtTheStartOfAFrameCountForThatFrame) {
    ScriptedBackend scripted;
    engine::MainLoop scriptedLoop(scripted);
    KeySample seen{};
    probe_->onUpdate = [&seen](Recorder&) {
        seen = {Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKeyUp(KeyCode::W)};
    };

    scripted.onPump = [] { Input::SetKey(KeyCode::W, true); };
    scriptedLoop.Frame(FrameSeconds);
    EXPECT_EQ(seen, (KeySample{true, true, false})) << "held and went-down agree in the frame of the press";

    scripted.onPump = nullptr;
    scriptedLoop.Frame(FrameSeconds);
    EXPECT_EQ(seen, (KeySample{true, false, false}));

    scripted.onPump = [] { Input::SetKey(KeyCode::W, false); };
    scriptedLoop.Frame(FrameSeconds);
    EXPECT_EQ(seen, (KeySample{false, false, true}));
}

}  // namespace
}  // namespace engine_test
