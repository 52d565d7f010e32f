/*
 * Reports quoted includes that go against the module order of engine/, either for one text or for
 * the whole tree. Both entry points end in Check, which finds the file's module from its path,
 * turns module names into layer numbers and compares them for each include. It reads the text line
 * by line with regular expressions and no preprocessor, so an include in an inactive #if branch
 * counts as well. Findings are returned as values in line order, and the caller decides what a
 * finding means.
 */
#include "lint/IncludeLayers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "lint/SourceFiles.h"

namespace voltrik_test {

namespace {

// Used only in messages. The decisions come from Layers, so a change to the order has to be made
// in both places.
constexpr const char* Order = "app > ui > render|physics|audio|text > platform > geometry > task > core";

// Lowest first.
constexpr std::array<std::pair<std::string_view, int>, 11> Layers{{{"core", 0},
                                                                   {"reflect", 0},
                                                                   {"task", 1},
                                                                   {"geometry", 2},
                                                                   {"platform", 3},
                                                                   {"render", 4},
                                                                   {"physics", 4},
                                                                   {"audio", 4},
                                                                   {"text", 4},
                                                                   {"ui", 5},
                                                                   {"app", 6}}};

// Gives -1 for a name not in the table, the empty name included. That is below every real layer,
// so callers must test for it before they compare layers.
int LayerOf(const std::string& module) {
    for (const auto& [name, layer] : Layers)
        if (name == module) return layer;
    return -1;
}

// Modules of one layer that may include each other anyway: a pair (from, to).
bool SidewaysAllowed(const std::string& from, const std::string& to) {
    if (from == "text" && to == "render") return true;
    // Render to text ends here and is refused, because both sit on layer 4. A further module
    // placed on layer 0 would be free to include core and reflect, and they it.
    return LayerOf(from) == 0 && LayerOf(to) == 0;
}

// "engine/render/Camera.cpp" -> "render"; empty outside a module folder of engine/.
std::string ModuleOfFile(const std::string& file) {
    const std::string prefix = "engine/";
    // The path must be relative to the source root and use forward slashes, or the prefix does not
    // match.
    if (file.compare(0, prefix.size(), prefix) != 0) return {};
    const std::size_t slash = file.find('/', prefix.size());
    // For "engine/render/Camera.cpp" the slash is at 13, so 6 characters from position 7 give
    // "render". A file directly in engine/ has no second slash and gets the empty name, which
    // Check then reports.
    return slash == std::string::npos ? std::string() : file.substr(prefix.size(), slash - prefix.size());
}

std::vector<IncludeFinding> Check(const std::string& source, const std::string& file, int& engineIncludes) {
    // The anchor at the line start keeps out includes behind // while allowing spaces around the
    // #. Nothing is required after the closing quote, so a trailing comment or carriage return
    // does no harm.
    static const std::regex quotedInclude(R"re(^\s*#\s*include\s*"([^"]*)")re");
    static const std::regex engineInclude(R"(^engine/([^/]+)/)");
    std::vector<IncludeFinding> findings;
    const std::string module = ModuleOfFile(file);
    const int layer = LayerOf(module);
    // Without a layer of its own the file has nothing to compare with, so this is its single
    // finding and its includes are not counted.
    if (layer < 0) {
        findings.push_back({file, 1, "module \"" + module + "\" has no place in the layers (" + Order + ")"});
        return findings;
    }
    std::istringstream lines(source);
    std::string text;
    for (int line = 1; std::getline(lines, text); ++line) {
        std::smatch include;
        if (!std::regex_search(text, include, quotedInclude)) continue;
        const std::string path = include[1].str();
        auto report = [&](std::string problem) { findings.push_back({file, line, std::move(problem)}); };
        if (path.rfind("Voltrik/", 0) == 0 || path.rfind("Tessaro/", 0) == 0) {
            report("includes the game (\"" + path + "\"); engine code never does");
            continue;
        }
        std::smatch target;
        if (!std::regex_search(path, target, engineInclude)) continue;
        // Counted before the own-module test, so the number shows how many engine includes the
        // pattern recognised, not how many crossed a module.
        ++engineIncludes;
        const std::string to = target[1].str();
        if (to == module) continue;
        const int toLayer = LayerOf(to);
        // Has to come before the layer comparisons: -1 is neither above nor equal to the file's
        // layer, so an unknown module would pass as a lower one.
        if (toLayer < 0)
            report(module + " includes " + path + " from \"" + to + "\", a module with no place in the layers (" +
                   Order + ")");
        else if (toLayer > layer)
            report(module + " includes " + path + ", a layer above it (" + Order + ")");
        else if (toLayer == layer && !SidewaysAllowed(module, to))
            report(module + " includes " + path + " sideways: " + module + " and " + to +
                   " share a layer and never include each other (only text -> render may)");
    }
    return findings;
}

}  // namespace

std::vector<IncludeFinding> CheckIncludeLayers(const std::string& source, const std::string& file) {
    int engineIncludes = 0;
    return Check(source, file, engineIncludes);
}

IncludeScan CheckIncludeLayersTree(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = root / "engine";
    // A root without engine/ gives an empty scan with 0 files and no findings, so callers should
    // look at the file count too.
    if (std::filesystem::is_directory(dir))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsCppFile(entry.path())) files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the findings in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    IncludeScan scan;
    for (const std::filesystem::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++scan.files;
        std::vector<IncludeFinding> found =
            Check(text.str(), std::filesystem::relative(path, root).generic_string(), scan.engineIncludes);
        scan.findings.insert(scan.findings.end(), found.begin(), found.end());
    }
    return scan;
}

}  // namespace voltrik_test
