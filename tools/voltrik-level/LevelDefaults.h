#pragma once
// LevelDefaults: what voltrik-level generates when no option says otherwise: the tile set, the
// start and exit tiles and the grid size of the shipped Level-1 scene's generator
// (data/scenes/Level-1.json), where the scene names them, else fixed fallbacks.
#include <string>

#include <glm/vec3.hpp>

namespace Voltrik::Tools {

class LevelDefaults {
public:
    static constexpr const char* SceneFile = "scenes/Level-1.json";
    static constexpr const char* FallbackTileSet = "tilesets/Level1.json";
    static constexpr const char* FallbackStart = "tiles/Start.json";
    static constexpr const char* FallbackExit = "tiles/Exit.json";

    std::string tileSet = FallbackTileSet;
    std::string startTile = FallbackStart;
    std::string exitTile = FallbackExit;
    glm::ivec3 size{10, 10, 10};

    // The defaults of the content root in use. The scene is read as plain JSON (its objects are
    // not built); a template instance's "set" overrides what its template says. A missing or
    // unreadable scene, or one without a first-level generator, leaves the fallbacks.
    static LevelDefaults Read();
};

}  // namespace Voltrik::Tools
