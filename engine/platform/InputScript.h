#pragma once
// InputScript: timed input events read from a small text file, played back by InputScriptPlayer
// as if a person produced them.
//
// One event per line, `FRAME VERB ARGS`; `#` starts a comment; blank lines are skipped. FRAME is
// the Time::frameCount of the frame whose input phase delivers the event (the first frame is 1);
// lines must be in frame order, and a frame's events arrive in file order. Positions are screen
// pixels, origin bottom-left; numbers may have decimals and lie within +-MaxMagnitude (no NaN
// or infinity).
//   FRAME key down|up KEY            KEY is a KeyCode name in any case: W, Escape, Alpha1, LeftShift
//   FRAME mouse move X Y
//   FRAME mouse down|up BUTTON       0 left, 1 right, 2 middle, 3 first side button, 4 second
//   FRAME mouse scroll DX DY         wheel notches; DY positive away from the user
//   FRAME touch begin FINGER X Y     FINGER, 0 to MaxFinger, names the finger in this script
//   FRAME touch move FINGER X Y
//   FRAME touch end FINGER
//   FRAME app pause|resume           the app goes to the background / comes back
//   FRAME quit                       the platform asks the game to quit (window closed)
// A line that breaks these rules (also a touch move or end of a finger that is not down, or a
// second begin of one that is, or a line longer than MaxLineLength) fails the whole load with
// "<file>:<line>: <reason>". A file is at most MaxBytes long.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/KeyCode.h"

namespace engine {

struct ScriptedInputEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseScroll, TouchBegin, TouchMove, TouchEnd, AppPause, AppResume, Quit };

    std::int64_t frame = 0;
    // Line in the script, for messages.
    int line = 0;
    Type type = Type::Quit;
    KeyCode key = KeyCode::None;
    int button = 0;
    int finger = 0;
    // Position in pixels (mouse move, touch begin and move) or wheel notches (scroll).
    glm::vec2 value{0.0f};
};

class InputScript {
public:
    static constexpr std::size_t MaxBytes = 16 * 1024 * 1024;
    static constexpr std::size_t MaxLineLength = 4096;
    static constexpr int MaxMagnitude = 1000000;
    static constexpr int MaxFinger = 1000000;

    // Parses `text`; `source` names it in error messages. Throws Format on the first bad line.
    static InputScript Parse(const std::string& text, const std::string& source);
    // Reads and parses a file. Throws Format naming the path when it can't be read.
    static InputScript Load(const std::string& path);

    const std::vector<ScriptedInputEvent>& events() const { return events_; }
    const std::string& source() const { return source_; }

private:
    std::vector<ScriptedInputEvent> events_;
    std::string source_;
};

}  // namespace engine
