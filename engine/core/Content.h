#pragma once
// Content: where the game's data files live (the data/ folder) and how they are read. Paths given
// to Content are relative to the data root and use forward slashes ("scenes/Boot.json"). Every
// failure is a ContentError whose message starts with the file's path.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Content {
public:
    // Takes every file from `dataDir` from now on; nothing is looked up anywhere else.
    static void SetRoot(std::string dataDir);
    // Throws ContentError with the reason when `dataDir` is empty, missing, a file, or a folder
    // that can't be listed.
    static void CheckFolder(const std::string& dataDir);
    static const std::string& Root();
    // "data/<path>" as shown in messages.
    static std::string DisplayPath(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string ReadText(const std::string& path);
    // The file parsed as JsonText::Parse does: nesting is bounded and every failure names the file.
    static nlohmann::json ReadJson(const std::string& path);
    // A text resource by name: config/<name>.json or config/<name>.txt.
    static std::string LoadTextResource(const std::string& name);
    // Refuses paths that leave the data root (absolute paths, "..").
    static void CheckPath(const std::string& path);
};

}  // namespace engine
