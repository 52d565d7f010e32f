#pragma once
// File and folder names as UTF-8 text. The engine keeps them as UTF-8 strings, as SDL takes them
// and as the command line arrives; std::filesystem reads a plain string in the platform's own
// narrow encoding, which on Windows is not UTF-8 (a data folder under "C:\Users\Jörg" would not be
// found). These convert both ways without loss on every platform; on Linux they change nothing.
#include <filesystem>
#include <string>

namespace engine {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace engine
