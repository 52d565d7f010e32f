// Scripted input: the text format, its errors, and playback through the main loop on the null
// backend, where scripted events take the same translation path as a device's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/app/MainLoop.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InputScriptPlayer.h"

namespace engine_test {
namespace {

using engine::Input;
using engine::InputScript;
using engine::KeyCode;
using engine::TouchPhase;

// What Update saw in one frame.
struct Sample {
    // Frames count from 1, so the sample at index i belongs to script frame i + 1.
    std::int64_t frame = 0;
    // The side fields follow mouse button 3. Held, pressed and released states are kept apart, so
    // a test can tell the frame of a change from the frames that merely continue it.
    bool w = false, wDown = false, side = false, sideDown = false, sideUp = false;
    glm::vec2 mouse{0.0f};
    glm::vec2 scroll{0.0f};
    std::vector<engine::Touch> touches;
};

// Fixture that plays a script from text and collects what a behaviour's Update can observe. Play
// wraps a backend in an InputScriptPlayer and drives a main loop built on that player, so the
// samples show input after translation rather than the raw script events.
class InputScriptTest : public EngineTest {
protected:
    // Plays `text` through `inner` for `frames` frames and returns what Update saw in each.
    std::vector<Sample> Play(const std::string& text, int frames, engine::PlatformBackend* inner = nullptr) {
        // Without a backend of its own, a test plays over the fixture's. The name given to Parse
        // is what error messages put in front of the line number.
        engine::InputScriptPlayer player(inner != nullptr ? *inner : backend, InputScript::Parse(text, "test.script"));
        engine::MainLoop scripted(player);
        Recorder* probe = Spawn("Probe");
        std::vector<Sample> samples;
        // The callback holds a reference to the local vector and the probe outlives this call,
        // which is why it is cleared before returning.
        probe->onUpdate = [&samples](Recorder&) {
            Sample s;
            s.frame = engine::Time::frameCount;
            s.w = Input::GetKey(KeyCode::W);
            s.wDown = Input::GetKeyDown(KeyCode::W);
            s.side = Input::GetMouseButton(3);
            s.sideDown = Input::GetMouseButtonDown(3);
            s.sideUp = Input::GetMouseButtonUp(3);
            s.mouse = Input::mousePosition();
            s.scroll = Input::mouseScrollDelta();
            for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::GetTouch(i));
            samples.push_back(s);
        };
        for (int i = 0; i < frames; ++i) scripted.Frame(FrameSeconds);
        // The frame count passed in must reach the script's last event; a script with events left
        // over fails here.
        EXPECT_TRUE(player.finished());
        probe->onUpdate = nullptr;
        return samples;
    }
};

TEST_F(InputScriptTest, KeysButtonsAndTheMouseArriveInTheirFrame) {
    // Indentation, blank lines, whole-line comments and comments after an event are all accepted
    // by the parser, so the scripts can be laid out freely.
    const std::vector<Sample> s = Play(R"(
        # walk forward, look, click the side button
        2 key down W
        4 key up W       # released two frames later
        5 mouse move 640 360
        5 mouse down 3
        6 mouse up 3
        7 mouse scroll 0 -2.5
    )", 7);
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].frame, 1);
    EXPECT_FALSE(s[0].w);
    EXPECT_TRUE(s[1].w && s[1].wDown) << "frame 2";
    // Frame 3 has no event: the key stays held from frame 2, but its press is reported for one
    // frame.
    EXPECT_TRUE(s[2].w && !s[2].wDown) << "frame 3";
    EXPECT_FALSE(s[3].w) << "frame 4";
    EXPECT_EQ(s[4].mouse, glm::vec2(640, 360)) << "screen pixels from the bottom-left, as written";
    EXPECT_TRUE(s[4].side && s[4].sideDown) << "button 3 is the first side button";
    EXPECT_TRUE(!s[5].side && s[5].sideUp);
    EXPECT_EQ(s[6].scroll, glm::vec2(0.0f, -2.5f));
    // The scroll event belongs to frame 7, so frame 6 must still read zero.
    EXPECT_EQ(s[5].scroll, glm::vec2(0.0f));
}

TEST_F(InputScriptTest, TouchesGoThroughTheirPhasesAndEndedOnesLeave) {
    // The script's finger numbers are labels. Fingers 7 and 9 are reported as ids 0 and 1, in the
    // order they went down.
    const std::vector<Sample> s = Play(R"(
        1 touch begin 7 100 200
        2 touch move 7 120 220
        2 touch begin 9 900 50
        4 touch end 7
        5 touch move 9 910 40
        6 touch end 9
    )", 7);
    // Reduces a sample to pairs of finger id and phase in reported order, so one comparison covers
    // the number of touches, their ids and their phases.
    auto phases = [](const Sample& sample) {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const engine::Touch& t : sample.touches) out.emplace_back(t.fingerId, t.phase);
        return out;
    };
    using P = std::vector<std::pair<int, TouchPhase>>;
    EXPECT_EQ(phases(s[0]), (P{{0, TouchPhase::Began}}));
    EXPECT_EQ(phases(s[1]), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
    // Frame 3 has no touch event, yet both fingers are still reported, as stationary.
    EXPECT_EQ(phases(s[2]), (P{{0, TouchPhase::Stationary}, {1, TouchPhase::Stationary}}));
    EXPECT_EQ(phases(s[3]), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
    EXPECT_EQ(phases(s[4]), (P{{1, TouchPhase::Moved}})) << "an ended touch is reported once, then gone";
    EXPECT_EQ(phases(s[5]), (P{{1, TouchPhase::Ended}}));
    EXPECT_EQ(phases(s[6]), P{});

    // Touch positions are compared to a thousandth of a pixel to allow for float rounding on their
    // way through translation.
    const float px = 1e-3f;
    EXPECT_NEAR(s[0].touches[0].position.x, 100.0f, px);
    EXPECT_NEAR(s[0].touches[0].position.y, 200.0f, px);
    EXPECT_EQ(s[0].touches[0].deltaPosition, glm::vec2(0.0f));
    // Finger 7 goes from (100, 200) to (120, 220), a change of 20 on both axes.
    EXPECT_NEAR(s[1].touches[0].deltaPosition.x, 20.0f, px);
    EXPECT_NEAR(s[1].touches[0].deltaPosition.y, 20.0f, px);
    EXPECT_EQ(s[2].touches[0].deltaPosition, glm::vec2(0.0f)) << "stationary";
    // The end event carries no coordinates, so the touch keeps the position of its last move.
    EXPECT_NEAR(s[3].touches[0].position.x, 120.0f, px) << "it ends where it was last";
    // Finger 7 is gone by frame 5, which moves finger 9 to index 0.
    EXPECT_NEAR(s[4].touches[0].position.y, 40.0f, px);
    EXPECT_TRUE(engine::Input::touchSupported());
}

TEST_F(InputScriptTest, ATapInsideOneFrameIsSeenDownThenUpAndItsIdIsReused) {
    // Finger 1 goes down and up within frame 2. A touch has one phase per frame, so the end is
    // held back to frame 3; otherwise Update would miss the press. By frame 4 id 0 is free again,
    // and the new finger takes it although the script calls it 2.
    const std::vector<Sample> s = Play(R"(
        2 touch begin 1 10 10
        2 touch end 1
        4 touch begin 2 30 30
    )", 4);
    // The size is asserted first because the next line indexes the vector.
    ASSERT_EQ(s[1].touches.size(), 1u);
    EXPECT_EQ(s[1].touches[0].phase, TouchPhase::Began);
    ASSERT_EQ(s[2].touches.size(), 1u);
    EXPECT_EQ(s[2].touches[0].phase, TouchPhase::Ended);
    ASSERT_EQ(s[3].touches.size(), 1u);
    EXPECT_EQ(s[3].touches[0].fingerId, 0) << "the lowest free id";
}

TEST_F(InputScriptTest, PositionsRoundTripThroughAHighDpiWindow) {
    // A backend whose window is half its drawable's size, as on a 2x display.
    class HighDpi final : public engine::PlatformBackend {
    public:
        // The window measures 640 by 360 units and its drawable 1280 by 720 pixels, so one window
        // unit covers two pixels.
        HighDpi() { translator_.SetWindowGeometry({640, 360}, {1280, 720}); }
        const char* Name() const override { return "high-dpi"; }
        // Produces no events, so what the test sees comes from the script.
        void PumpEvents() override {}
        void Present() override {}
        bool PacesFrames() const override { return false; }
    } highDpi;
    // Script positions are drawable pixels counted from the bottom-left. The first point is the
    // centre and the second lies 2 pixels below the top edge, so a wrong scale or a flip against
    // the window's height would move it. Both halve to whole window units, which allows the exact
    // comparison.
    const std::vector<Sample> s = Play("1 mouse move 640 360\n2 mouse move 0 718\n", 2, &highDpi);
    EXPECT_EQ(s[0].mouse, glm::vec2(640, 360));
    EXPECT_EQ(s[1].mouse, glm::vec2(0, 718));
}

TEST_F(InputScriptTest, QuitAndAppPauseGoThroughThePlatformPaths) {
    Spawn("Game");
    engine::InputScriptPlayer player(backend, InputScript::Parse("3 app pause\n4 app resume\n6 quit\n", "test.script"));
    engine::MainLoop scripted(player);
    engine::MainLoopOptions options;
    // A limit for the case that the quit never arrives; the scripted quit in frame 6 should end
    // the run long before it.
    options.maxFrames = 100;
    scripted.Run(options);
    EXPECT_EQ(engine::Time::frameCount, 6) << "the run ends with the frame that got the quit";
    EXPECT_EQ(EntriesOf("Game.OnApplication"),
              (std::vector<std::string>{"Game.OnApplicationPause(true)", "Game.OnApplicationPause(false)",
                                        "Game.OnApplicationQuit"}));
}

// A script appended while playing joins the queue; one that can no longer play as written is
// refused whole, naming its line, and leaves the queue as it was.
TEST_F(InputScriptTest, ScriptsAppendedWhilePlayingArriveInTheirFrame) {
    // Each script gets its own source name, so a refusal can be traced to the script and line that
    // caused it. Finger 4 is never lifted, which the second refused script below relies on.
    engine::InputScriptPlayer player(backend, InputScript::Parse("2 key down W\n3 touch begin 4 10 10\n", "first"));
    engine::MainLoop scripted(player);
    Recorder* probe = Spawn("Probe");
    // Frame numbers in which a press or a release of W was seen.
    std::vector<std::int64_t> wDown, wUp;
    probe->onUpdate = [&](Recorder&) {
        if (Input::GetKeyDown(KeyCode::W)) wDown.push_back(engine::Time::frameCount);
        if (Input::GetKeyUp(KeyCode::W)) wUp.push_back(engine::Time::frameCount);
    };
    for (int i = 0; i < 3; ++i) scripted.Frame(FrameSeconds);
    // The last event was in frame 3 and three frames have run, so the queue is empty.
    EXPECT_TRUE(player.finished());

    // Frame 4 is the next to begin and therefore still allowed. W is held since frame 2, so its
    // release here is a real change.
    player.Append(InputScript::Parse("4 key up W\n6 key down W\n", "second"));
    EXPECT_FALSE(player.finished());
    // The queue now ends at frame 6, and events must stay in order, so frame 5 is refused although
    // it has not run yet. In the second script the first line would be fine, but its second line
    // presses finger 4 again, so neither line may be queued.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"5 key up W", "third:1: frame 5 comes too late to play; the next event may be at frame 6 at the earliest"},
        {"7 key up W\n7 touch begin 4 1 1", "third:2: finger 4 is already down from an earlier script"},
    };
    for (const auto& [text, message] : refused) {
        try {
            player.Append(InputScript::Parse(text, "third"));
            // Reached when Append accepts a script that it should have refused.
            ADD_FAILURE() << "appended: " << text;
        } catch (const engine::Format& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    // Plays frames 4 to 7, one past the last queued event, so an event wrongly kept for frame 7
    // would show.
    for (int i = 0; i < 4; ++i) scripted.Frame(FrameSeconds);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(wDown, (std::vector<std::int64_t>{2, 6}));
    // Had the first line of the two-line script been kept, a release in frame 7 would be listed
    // here.
    EXPECT_EQ(wUp, (std::vector<std::int64_t>{4})) << "nothing of the refused scripts was queued";

    // With the queue played, the next frame to begin is the earliest.
    try {
        // The queue is empty and frame 7 has run, so the limit now comes from the loop's progress
        // and not from a queued event.
        player.Append(InputScript::Parse("7 key up W", "late"));
        ADD_FAILURE() << "a frame already run was appended";
    } catch (const engine::Format& e) {
        EXPECT_EQ(std::string(e.what()), "late:1: frame 7 comes too late to play; the next event may be at frame 8 at the earliest");
    }
    // W is still down from frame 6, so this release in the earliest allowed frame is seen.
    player.Append(InputScript::Parse("8 key up W", "ending"));
    scripted.Frame(FrameSeconds);
    EXPECT_EQ(wUp, (std::vector<std::int64_t>{4, 8}));
    // The callback refers to local vectors, so it is removed before they go out of scope.
    probe->onUpdate = nullptr;
}

TEST_F(InputScriptTest, ABadLineFailsTheLoadWithItsLineAndReason) {
    struct Case {
        std::string text;
        // Text that the error must contain; some cases give just its beginning.
        std::string message;
    };
    const std::vector<Case> cases{
        {"1 key down W\n\n3 key down Foo", "test.script:3: unknown key \"Foo\""},
        {"x key down W", "test.script:1: a line starts with its frame number, not \"x\""},
        {"0 quit", "test.script:1: frame 0 is before the first frame"},
        {"5 quit\n4 quit", "test.script:2: frame 4 comes after frame 5"},
        {"1 jump", "test.script:1: unknown event \"jump\""},
        {"1", "test.script:1: nothing after the frame number"},
        {"1 key press W", "test.script:1: expected \"key down KEY\" or \"key up KEY\""},
        {"1 key down", "test.script:1: too few values"},
        {"1 key down W S", "test.script:1: unexpected \"S\" after the event"},
        {"1 mouse move 10", "test.script:1: too few values"},
        {"1 mouse move 10 abc", "test.script:1: Y must be a number, not \"abc\""},
        {"1 mouse down 5", "test.script:1: mouse button must be 0 to 4, not 5"},
        {"1 mouse down -1", "test.script:1: BUTTON must be a whole number"},
        {"1 mouse click 0", "test.script:1: expected \"mouse move X Y\""},
        {"1 touch move 1 5 5", "test.script:1: finger 1 is not down"},
        {"1 touch begin 1 5 5\n# comment\n2 touch begin 1 6 6", "test.script:3: finger 1 is already down (since line 1)"},
        {"1 touch begin 1 5 5\n2 touch end 1\n3 touch end 1", "test.script:3: finger 1 is not down"},
        {"1 touch begin 1 5 5\n1 touch end 1 5 5", "test.script:2: unexpected \"5\" after the event"},
        {"1 touch begin 1.5 5 5", "test.script:1: FINGER must be a whole number"},
        {"1 app sleep", "test.script:1: expected \"app pause\" or \"app resume\""},
        {"1 quit now", "test.script:1: unexpected \"now\""},
        // Numbers that are no position, finger or frame.
        {"1 mouse move nan 5", "test.script:1: X must be a finite number, not \"nan\""},
        {"1 mouse move 5 -inf", "test.script:1: Y must be a finite number, not \"-inf\""},
        {"1 mouse scroll infinity 0", "test.script:1: DX must be a finite number, not \"infinity\""},
        {"1 touch begin 1 NaN 5", "test.script:1: X must be a finite number"},
        {"1 mouse move 1e40 5", "test.script:1: X must be from -1000000 to 1000000, not 1e40"},
        {"1 mouse move 5 -2000000", "test.script:1: Y must be from -1000000 to 1000000, not -2000000"},
        {"1 touch begin 1000001 5 5", "test.script:1: FINGER must be at most 1000000, not 1000001"},
        {"1 touch begin 99999999999999999999 5 5", "test.script:1: FINGER must be at most 1000000"},
        {"1 touch begin -99999999999999999999 5 5", "test.script:1: FINGER must be a whole number of 0 or more"},
        {"1 mouse down 99999999999999999999", "test.script:1: BUTTON must be at most"},
        {"-3 quit", "test.script:1: frame -3 is before the first frame"},
        {"99999999999999999999 quit", "test.script:1: frame 99999999999999999999 is too large"},
        {"1 quit\n2 key down " + std::string(5000, 'W'), "test.script:2: the line is longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "test.script");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const engine::Format& e) {
            // Searches for the expected text instead of comparing the whole message, because some
            // cases leave out its end.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "for: " << c.text << "\n got: " << e.what() << "\n want: " << c.message;
        }
    }
    // Comment lines and blank lines give no event, and a comment after an event is cut off, so one
    // event remains.
    EXPECT_EQ(InputScript::Parse("  # only comments\n\n1 quit # bye\n", "x").events().size(), 1u);
}

TEST_F(InputScriptTest, AFileThatIsNoScriptIsAClearError) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("voltrik-input-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string huge = (folder / "huge.script").string();
    {
        // The stream lives in its own block, so the file is flushed and closed before Load reads
        // it.
        std::ofstream out(huge, std::ios::binary);
        // A valid line, so the size is the one reason to refuse the file.
        const std::string line = "1 quit\n";
        // The loop goes on while the count is at or below the limit, so the file ends up larger
        // than MaxBytes, by at most one line of 7 bytes.
        for (std::size_t written = 0; written <= InputScript::MaxBytes; written += line.size()) out << line;
    }
    // Pairs of a path and the text its error must contain. These errors name the path without a
    // line number, since they concern the file as a whole.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/nonexistent/input.script", "/nonexistent/input.script: the input script can't be read"},
        {folder.string(), folder.string() + ": is a folder, not an input script"},
        {huge, huge + ": larger than 16 MiB"},
        // An endless stream stops at the limit too.
        {"/dev/zero", "/dev/zero: larger than 16 MiB"},
    };
    for (const auto& [path, message] : cases) {
        try {
            InputScript::Load(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const engine::Format& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // Deletes the folder together with the file of over 16 MiB written above.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine_test
