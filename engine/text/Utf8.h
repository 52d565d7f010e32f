#pragma once
// Utf8: decoding and encoding of UTF-8 text.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // The code points of `text`; each malformed byte sequence becomes U+FFFD.
    static std::u32string Decode(std::string_view text);
    // Appends `codePoint` encoded as UTF-8 (U+FFFD for values that are not code points).
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
