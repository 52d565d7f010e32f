#pragma once
// JsonText: JSON as content files carry it. Parse reads a whole document and turns every way it
// can fail into one ContentError that starts with the file's display path: malformed text (with
// nlohmann's line and column), a number too large for a double (with its line, column and the
// member path, "objects[0].components[1].mass"), and nesting deeper than MaxDepth lists and
// objects (room for the deepest hierarchy the loader builds and its components' fields), which
// would exhaust the stack of whoever walks the value.
// Excerpt writes a value for an error message: bounded in length and nesting, whatever its size.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    static constexpr int MaxDepth = 160;
    static constexpr std::size_t ExcerptLength = 80;

    // `displayPath` starts every message ("data/scenes/Boot.json").
    static nlohmann::json Parse(const std::string& text, const std::string& displayPath);
    // At most about `maxLength` characters of `value` as JSON, cut with "..." where it is longer.
    static std::string Excerpt(const nlohmann::json& value, std::size_t maxLength = ExcerptLength);
    // A text from content quoted for a message: "name", escaped, cut like Excerpt.
    static std::string Quote(const std::string& text, std::size_t maxLength = ExcerptLength);
};

}  // namespace engine
