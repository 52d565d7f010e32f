#pragma once
// CommandLine: walks a tool's arguments front to back. Every malformed value throws ToolError
// with a message naming the option and the value, so the tool can print it as its one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Voltrik::Tools {

class CommandLine {
public:
    // `args` without the program name.
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

    bool Done() const { return next_ >= args_.size(); }
    // The next argument; call only while !Done().
    std::string Next();
    // The value that must follow `option`; throws when the arguments end first.
    std::string ValueOf(const std::string& option);
    // As ValueOf, for a value that names something (`what`: "a folder", "a file path"), so it
    // must not be empty.
    std::string NameOf(const std::string& option, const char* what);

    // A whole number from `min` to `max`.
    static std::int64_t ParseInteger(const std::string& option, const std::string& text, std::int64_t min,
                                     std::int64_t max);
    // "X,Y,Z": three whole numbers from `min` to `max`.
    static glm::ivec3 ParseSize(const std::string& option, const std::string& text, int min, int max);

private:
    std::vector<std::string> args_;
    std::size_t next_ = 0;
};

}  // namespace Voltrik::Tools
