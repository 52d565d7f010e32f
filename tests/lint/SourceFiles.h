#pragma once
// The files of the source tree the lints read.
#include <filesystem>
#include <set>
#include <string>

namespace voltrik_test {

// A C++ source or header, by its extension.
inline bool IsCppFile(const std::filesystem::path& path) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp"};
    return extensions.count(path.extension().string()) > 0;
}

}  // namespace voltrik_test
