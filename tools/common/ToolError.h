#pragma once
// ToolError: a designer tool stops with one line for the user (a bad argument, a file that is
// missing or does not load). The message is that line, without the program's name.
#include <stdexcept>
#include <string>

namespace Voltrik::Tools {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Voltrik::Tools
