/*
 * Hands out a tool's arguments one at a time and turns their text into checked numbers and sizes.
 * The reading methods share one position that only moves forward, so an option's value has to be
 * fetched right after the option. The parsing functions are static and leave that position alone.
 */
#include "common/CommandLine.h"

#include <charconv>

#include "common/ToolError.h"

namespace Voltrik::Tools {

// Past the end, at() throws std::out_of_range and not ToolError, hence the need to test Done()
// first.
std::string CommandLine::Next() { return args_.at(next_++); }

std::string CommandLine::ValueOf(const std::string& option) {
    // Only the end of the arguments is refused; a following word that starts with a dash is taken
    // as the value.
    if (Done()) throw ToolError(option + " needs a value");
    return Next();
}

std::string CommandLine::NameOf(const std::string& option, const char* what) {
    std::string value = ValueOf(option);
    if (value.empty()) throw ToolError(option + " needs " + what + ", not an empty text");
    return value;
}

std::int64_t CommandLine::ParseInteger(const std::string& option, const std::string& text, std::int64_t min,
                                       std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" fails on ptr. A number
    // too large for 64 bits is consumed whole and gets the range message below.
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
        throw ToolError(option + " needs a whole number, not \"" + text + "\"");
    if (ec == std::errc::result_out_of_range || value < min || value > max)
        throw ToolError(option + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                        text);
    return value;
}

glm::ivec3 CommandLine::ParseSize(const std::string& option, const std::string& text, int min, int max) {
    glm::ivec3 size{0};
    std::size_t from = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t comma = text.find(',', from);
        const bool last = axis == 2;
        // Refuses a wrong number of parts: "4,5" has no comma at axis 1, and "1,2,3,4" still has
        // one at axis 2.
        if (last != (comma == std::string::npos))
            throw ToolError(option + " expects X,Y,Z (three whole numbers), not \"" + text + "\"");
        const std::string part = text.substr(from, last ? std::string::npos : comma - from);
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size())
            throw ToolError(option + " expects X,Y,Z (three whole numbers), not \"" + text + "\"");
        if (value < min || value > max)
            throw ToolError(option + " sizes must be from " + std::to_string(min) + " to " + std::to_string(max) +
                            ", not \"" + text + "\"");
        size[axis] = static_cast<int>(value);
        // On the last axis comma is npos and this wraps to 0, but the loop ends before it is used.
        from = comma + 1;
    }
    return size;
}

}  // namespace Voltrik::Tools
