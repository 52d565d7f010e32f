/*
 * Takes default level settings from the game's own scene, so they follow the authored content.
 * Read walks the scene's objects, FindGenerator searches each one through its components, template
 * and children, and the first generator found supplies the values. Whatever is absent or of the
 * wrong type keeps the value a new LevelDefaults has.
 */
#include "voltrik-level/LevelDefaults.h"

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "Voltrik/Locations/Level1Generator.h"

namespace Voltrik::Tools {

namespace {

using nlohmann::json;

// A missing or malformed file gives false and leaves `out` as it was.
bool ReadJson(const std::string& path, json& out) {
    try {
        if (!engine::Content::Exists(path)) return false;
        out = engine::Content::ReadJson(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The fields of the first first-level generator in an object entry and below it, with the "set"
// overrides of template instances applied; null when there is none. `depth` stops templates that
// include each other.
json FindGenerator(const json& entry, int depth) {
    // Depth grows only when a template is entered, not per child, since nesting within one file is
    // finite.
    if (!entry.is_object() || depth > 16) return nullptr;
    const std::string type = Locations::Level1Generator::ClassName;
    if (entry.contains("components") && entry["components"].is_array())
        for (const json& c : entry["components"])
            if (c.is_object() && c.value("type", std::string()) == type) return c;
    if (entry.contains("template") && entry["template"].is_string()) {
        json prefab;
        if (ReadJson("prefabs/" + entry["template"].get<std::string>() + ".json", prefab)) {
            json fields = FindGenerator(prefab, depth + 1);
            // Overrides replace whole members: fields {startTile: A, exitTile: B} with a set of
            // {startTile: C} give C and B. An outer instance is applied after the inner ones and
            // wins.
            if (fields.is_object() && entry.contains("set") && entry["set"].is_object() && entry["set"].contains(type) &&
                entry["set"][type].is_object())
                fields.update(entry["set"][type]);
            if (fields.is_object()) return fields;
        }
    }
    if (entry.contains("children") && entry["children"].is_array())
        for (const json& child : entry["children"])
            if (json found = FindGenerator(child, depth); found.is_object()) return found;
    return nullptr;
}

}  // namespace

LevelDefaults LevelDefaults::Read() {
    LevelDefaults d;
    json scene;
    if (!ReadJson(SceneFile, scene) || !scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        return d;
    json fields;
    for (const json& entry : scene["objects"])
        if (fields = FindGenerator(entry, 0); fields.is_object()) break;
    if (!fields.is_object()) return d;
    if (fields.contains("tileSet") && fields["tileSet"].is_string()) d.tileSet = fields["tileSet"];
    if (fields.contains("startTile") && fields["startTile"].is_string()) d.startTile = fields["startTile"];
    if (fields.contains("exitTile") && fields["exitTile"].is_string()) d.exitTile = fields["exitTile"];
    // The conditional yields a temporary copy, which this reference keeps alive.
    const json& size = fields.contains("locationSize") ? fields["locationSize"] : json();
    // The size is taken whole or not at all: [10, 5.5, 10] changes no axis.
    if (size.is_array() && size.size() == 3 && size[0].is_number_integer() && size[1].is_number_integer() &&
        size[2].is_number_integer())
        d.size = {size[0].get<int>(), size[1].get<int>(), size[2].get<int>()};
    return d;
}

}  // namespace Voltrik::Tools
