/*
 * Turns paths relative to one data root into file contents. The root starts as the compiled-in
 * VOLTRIK_DATA_DIR until SetRoot replaces it, and since nothing read is kept here, a new root
 * takes effect at the next read. ReadJson and LoadTextResource both go through ReadText, which
 * checks the path, joins it to the root and reads the whole file. CheckFolder tests a candidate
 * folder without changing the root.
 */
#include "engine/core/Content.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"
#include "engine/core/PathText.h"

namespace engine {

namespace {
std::string& root() {
    static std::string r = VOLTRIK_DATA_DIR;
    return r;
}
}  // namespace

void Content::SetRoot(std::string dataDir) { root() = std::move(dataDir); }

void Content::CheckFolder(const std::string& dataDir) {
    if (dataDir.empty()) throw ContentError("an empty path names no folder");
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(dataDir), ec);
    if (!std::filesystem::exists(status)) throw ContentError("no folder \"" + dataDir + "\"");
    if (!std::filesystem::is_directory(status)) throw ContentError("\"" + dataDir + "\" is a file, not a folder");
    // Opening the folder finds errors that its status doesn't show, such as missing read
    // permission. The constructor sets ec afresh, so an earlier value can't leak into the test.
    std::filesystem::directory_iterator probe(PathFromUtf8(dataDir), ec);
    if (ec) throw ContentError("the folder \"" + dataDir + "\" can't be read (" + ec.message() + ")");
}
const std::string& Content::Root() { return root(); }

// The "data/" prefix is fixed: messages show it even when SetRoot chose a folder with another
// name.
std::string Content::DisplayPath(const std::string& path) { return "data/" + path; }

// Must run before a path is joined to the root, because joining an absolute path with operator/
// discards the root. Parts are compared whole: "a/../b.json" is refused, while "a..b.json" passes.
// Backslashes are refused because only some platforms treat them as separators.
void Content::CheckPath(const std::string& path) {
    const std::filesystem::path p(path);
    bool bad = path.empty() || p.is_absolute() || path.find('\\') != std::string::npos;
    for (const auto& part : p)
        if (part == "..") bad = true;
    if (bad) throw ContentError(DisplayPath(path) + ": not a path inside the data folder");
}

bool Content::Exists(const std::string& path) {
    CheckPath(path);
    std::error_code ec;
    // A folder gives false, and so does a lookup that fails.
    return std::filesystem::is_regular_file(PathFromUtf8(root()) / PathFromUtf8(path), ec);
}

std::string Content::ReadText(const std::string& path) {
    CheckPath(path);
    const std::filesystem::path file = PathFromUtf8(root()) / PathFromUtf8(path);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw ContentError(DisplayPath(path) + ": file not found");
    // A folder opens like a file and reads as nothing: say what it is instead.
    if (std::filesystem::is_directory(status)) throw ContentError(DisplayPath(path) + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(DisplayPath(path) + ": the file can't be read (" + std::strerror(errno) + ")");
    std::ostringstream ss;
    // An empty file inserts nothing, which sets failbit on ss only, and the result is an empty
    // string.
    ss << in.rdbuf();
    if (in.bad()) throw ContentError(DisplayPath(path) + ": the file can't be read");
    return ss.str();
}

nlohmann::json Content::ReadJson(const std::string& path) {
    return JsonText::Parse(ReadText(path), DisplayPath(path));
}

std::string Content::LoadTextResource(const std::string& name) {
    // With both files present the .json one wins.
    for (const char* ext : {".json", ".txt"}) {
        const std::string path = "config/" + name + ext;
        // Anything by that name is the resource, so a folder there is reported, not skipped.
        std::error_code ec;
        if (std::filesystem::exists(PathFromUtf8(root()) / PathFromUtf8(path), ec)) return ReadText(path);
    }
    throw ContentError(DisplayPath("config/" + name + ".json") + ": text resource \"" + name + "\" not found");
}

}  // namespace engine
