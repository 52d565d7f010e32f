#pragma once
// StackTrace: the call stack at a point of the program, kept as raw return addresses (cheap: no
// symbols are looked up until ToString). Log records of errors and exceptions carry one, so the
// debug console can show where a failure came from; an engine exception records the stack where
// it was thrown. Where the platform's C library cannot walk the stack (the browser, Windows), a
// trace is empty and ToString() returns "".
#include <array>
#include <cstddef>
#include <string>

namespace engine {

class StackTrace {
public:
    static constexpr std::size_t MaxFrames = 32;

    StackTrace() = default;

    // The caller's stack, leaving out `skip` innermost frames besides Capture's own.
    static StackTrace Capture(std::size_t skip = 0);

    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

    // One line per frame, innermost first: "  at <function> (<module>)", with C++ names demangled;
    // a frame whose function the program does not export shows its module and offset.
    std::string ToString() const;

private:
    std::array<void*, MaxFrames> frames_{};
    std::size_t count_ = 0;
};

}  // namespace engine
