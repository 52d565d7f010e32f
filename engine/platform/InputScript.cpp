/*
 * Turns the text of an input script into a list of events in frame order, one for each line that
 * isn't blank or only a comment. Load reads the file under a size limit and hands the text to
 * Parse, which splits lines into words, checks the frame number and lets ParseEvent check the
 * rest. The helpers raise a LineError, which Parse turns into a Format error with source and line.
 * The first bad line ends the parse, so a script is returned whole or not at all.
 */
#include "engine/core/CharConv.h"
#include "engine/platform/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Exceptions.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {

// A reason a line is wrong; Parse adds the file and line.
struct LineError {
    std::string reason;
};

using Tokens = std::vector<std::string>;
using Type = ScriptedInputEvent::Type;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The whole token has to be used up, so "12px" fails although it starts with a number. A value out
// of a float's range is recognised by ec and gets the same message as one beyond MaxMagnitude.
float Number(const std::string& token, const char* what) {
    float value = 0.0f;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = engine::FromChars(token.data(), end, value);
    if (ec == std::errc::invalid_argument || ptr != end)
        throw LineError{std::string(what) + " must be a number, not " + Quoted(token)};
    // from_chars also reads "nan" and "inf"; neither is a position or a wheel turn.
    if (ec == std::errc() && !std::isfinite(value))
        throw LineError{std::string(what) + " must be a finite number, not " + Quoted(token)};
    if (ec == std::errc::result_out_of_range || std::fabs(value) > static_cast<float>(InputScript::MaxMagnitude))
        throw LineError{std::string(what) + " must be from -" + std::to_string(InputScript::MaxMagnitude) + " to " +
                        std::to_string(InputScript::MaxMagnitude) + ", not " + token};
    return value;
}

// A whole number from 0 to `max`.
std::int64_t Whole(const std::string& token, const char* what, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // On overflow from_chars leaves value at 0, so the sign has to come from the token:
    // -99999999999999999999 is told to be 0 or more, not that it is too large.
    const bool negative = value < 0 || (ec == std::errc::result_out_of_range && token.front() == '-');
    if (ec == std::errc::invalid_argument || ptr != end || negative)
        throw LineError{std::string(what) + " must be a whole number of 0 or more, not " + Quoted(token)};
    if (ec == std::errc::result_out_of_range || value > max)
        throw LineError{std::string(what) + " must be at most " + std::to_string(max) + ", not " + token};
    return value;
}

// The count includes the frame and the verb: "5 key down W" is 4 words. ParseEvent calls this
// before it reads t[3] or beyond, so those words exist.
void Expect(const Tokens& t, std::size_t count, const char* form) {
    if (t.size() < count) throw LineError{std::string("too few values; expected \"FRAME ") + form + "\""};
    if (t.size() > count) throw LineError{"unexpected " + Quoted(t[count]) + " after the event; expected \"FRAME " + form + "\""};
}

// Needs at least two words in t, which Parse checks first. A missing action becomes empty text,
// which ends in the "expected" error of a verb that needs one. Parse fills in frame and line
// afterwards.
ScriptedInputEvent ParseEvent(const Tokens& t, std::map<int, int>& fingersDown, int line) {
    ScriptedInputEvent e;
    const std::string& verb = t[1];
    const std::string action = t.size() > 2 ? t[2] : "";
    if (verb == "key") {
        if (action != "down" && action != "up") throw LineError{"expected \"key down KEY\" or \"key up KEY\""};
        Expect(t, 4, "key down|up KEY");
        const std::optional<KeyCode> key = ParseKeyCode(t[3]);
        if (!key) throw LineError{"unknown key " + Quoted(t[3]) + "; use a KeyCode name such as W, Escape, Alpha1, LeftShift"};
        e.type = action == "down" ? Type::KeyDown : Type::KeyUp;
        e.key = *key;
    } else if (verb == "mouse") {
        if (action == "move" || action == "scroll") {
            Expect(t, 5, action == "move" ? "mouse move X Y" : "mouse scroll DX DY");
            e.type = action == "move" ? Type::MouseMove : Type::MouseScroll;
            e.value = {Number(t[3], action == "move" ? "X" : "DX"), Number(t[4], action == "move" ? "Y" : "DY")};
        } else if (action == "down" || action == "up") {
            Expect(t, 4, "mouse down|up BUTTON");
            // The wide limit lets a number such as 7 through to the next check, whose message
            // names the range of buttons.
            const std::int64_t b = Whole(t[3], "BUTTON", INT64_MAX);
            if (b >= Input::MouseButtonCount) throw LineError{"mouse button must be 0 to 4, not " + t[3]};
            e.type = action == "down" ? Type::MouseDown : Type::MouseUp;
            e.button = static_cast<int>(b);
        } else {
            throw LineError{"expected \"mouse move X Y\", \"mouse down BUTTON\", \"mouse up BUTTON\" or \"mouse scroll DX DY\""};
        }
    } else if (verb == "touch") {
        if (action == "begin" || action == "move") {
            Expect(t, 6, action == "begin" ? "touch begin FINGER X Y" : "touch move FINGER X Y");
        } else if (action == "end") {
            Expect(t, 4, "touch end FINGER");
        } else {
            throw LineError{"expected \"touch begin FINGER X Y\", \"touch move FINGER X Y\" or \"touch end FINGER\""};
        }
        const std::int64_t finger = Whole(t[3], "FINGER", InputScript::MaxFinger);
        e.finger = static_cast<int>(finger);
        // The map carries over from line to line, so a move or end needs an earlier begin. Only
        // touches are paired this way: a key may go down twice, and a finger still down at the
        // last line is accepted.
        const auto down = fingersDown.find(e.finger);
        if (action == "begin") {
            if (down != fingersDown.end())
                throw LineError{"finger " + t[3] + " is already down (since line " + std::to_string(down->second) + ")"};
            fingersDown[e.finger] = line;
            e.type = Type::TouchBegin;
        } else {
            if (down == fingersDown.end()) throw LineError{"finger " + t[3] + " is not down; begin it first"};
            e.type = action == "move" ? Type::TouchMove : Type::TouchEnd;
            if (action == "end") fingersDown.erase(down);
        }
        if (action != "end") e.value = {Number(t[4], "X"), Number(t[5], "Y")};
    } else if (verb == "app") {
        if (action != "pause" && action != "resume") throw LineError{"expected \"app pause\" or \"app resume\""};
        Expect(t, 3, "app pause|resume");
        e.type = action == "pause" ? Type::AppPause : Type::AppResume;
    } else if (verb == "quit") {
        Expect(t, 2, "quit");
        e.type = Type::Quit;
    } else {
        throw LineError{"unknown event " + Quoted(verb) + "; expected key, mouse, touch, app or quit"};
    }
    return e;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    InputScript script;
    script.source_ = source;
    std::map<int, int> fingersDown;  // finger -> line of its begin
    // Several events may share a frame: 5, 5, 9 is fine, 5 then 4 is an error.
    std::int64_t lastFrame = 1;
    std::istringstream lines(text);
    std::string raw;
    int line = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines are skipped, so messages match the line numbers of the text.
        ++line;
        if (raw.size() > MaxLineLength)
            throw Format(source + ":" + std::to_string(line) + ": the line is longer than " +
                         std::to_string(MaxLineLength) + " characters");
        // Cuts at the first # even inside a word, so "W#x" reads as W. The length limit above has
        // already counted the comment.
        if (const std::size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        Tokens t;
        std::istringstream words(raw);
        // Splitting on white space also drops the carriage return of a Windows line ending, which
        // getline leaves in place.
        for (std::string w; words >> w;) t.push_back(w);
        if (t.empty()) continue;
        try {
            std::int64_t frame = 0;
            const char* end = t[0].data() + t[0].size();
            const auto [ptr, ec] = std::from_chars(t[0].data(), end, frame);
            if (ec == std::errc::invalid_argument || ptr != end)
                throw LineError{"a line starts with its frame number, not " + Quoted(t[0])};
            if (ec == std::errc::result_out_of_range) throw LineError{"frame " + t[0] + " is too large"};
            if (frame < 1) throw LineError{"frame " + t[0] + " is before the first frame, which is 1"};
            if (frame < lastFrame)
                throw LineError{"frame " + t[0] + " comes after frame " + std::to_string(lastFrame) + "; lines must be in frame order"};
            if (t.size() < 2) throw LineError{"nothing after the frame number; expected key, mouse, touch, app or quit"};
            ScriptedInputEvent e = ParseEvent(t, fingersDown, line);
            e.frame = frame;
            e.line = line;
            lastFrame = frame;
            script.events_.push_back(e);
        } catch (const LineError& error) {
            throw Format(source + ":" + std::to_string(line) + ": " + error.reason);
        }
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::error_code ec;
    // The error_code form does not throw; a path it can't look up counts as no folder and is left
    // for the open below to report.
    if (std::filesystem::is_directory(path, ec)) throw Format(path + ": is a folder, not an input script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Format(path + ": the input script can't be read (does the file exist?)");
    // Read in pieces, so a huge file or an endless stream stops at the limit instead of filling memory.
    std::string text;
    char piece[64 * 1024];
    // A short last piece makes read fail with gcount above 0, so it is still added. A 100 KiB file
    // comes as 64 KiB, then 36 KiB, then nothing.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxBytes)
            throw Format(path + ": larger than " + std::to_string(MaxBytes / (1024 * 1024)) +
                         " MiB; an input script is at most that long");
    }
    // Reaching the end sets eof and fail but not bad, so this catches a real read error, which
    // would otherwise pass a cut-off script to Parse.
    if (in.bad()) throw Format(path + ": the input script can't be read");
    return Parse(text, path);
}

}  // namespace engine
