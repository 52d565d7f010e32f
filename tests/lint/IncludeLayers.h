#pragma once
// IncludeLayers: the module layers of engine/ and a scan of its includes against them. Every
// `#include "engine/MODULE/..."` in engine/ must point into the file's own module or down:
//
//   app > ui > render | physics | audio | text > platform > geometry > task > core
//
// The modules of one layer never include each other, except text -> render; the core layer holds
// core and reflect, which include each other. Engine code never includes the game ("Voltrik/",
// "Tessaro/"). A folder of engine/ missing from the table is reported too, so a new module gets
// its place in the order before it grows.
#include <filesystem>
#include <string>
#include <vector>

namespace voltrik_test {

struct IncludeFinding {
    std::string file;
    int line = 0;
    std::string problem;

    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + problem; }
};

struct IncludeScan {
    int files = 0;
    int engineIncludes = 0;
    std::vector<IncludeFinding> findings;
};

// Checks one file's text. `file` is its path from the source root ("engine/render/Camera.cpp"),
// which names its module.
std::vector<IncludeFinding> CheckIncludeLayers(const std::string& source, const std::string& file);

// Checks every C++ source and header under `root`/engine; file names are relative to `root`.
IncludeScan CheckIncludeLayersTree(const std::filesystem::path& root);

}  // namespace voltrik_test
