#pragma once
// TileChecker: finds what is wrong with the tile content of a data folder, one line per problem,
// each starting with the file it is about:
//   * tile data (tiles/*.json) that does not load, names a template or a constraint that does
//     not exist or does not load, lacks a face, holds a face that is not tileDimension x
//     tileDimension, or whose faces differ from a fresh sample of its template (stale);
//   * tile sets (tilesets/*.json) that do not load, name a tile that does not load, or whose
//     tiles differ in tileDimension or in tileSize (from each other or from the set's tileSize);
//   * constraints (constraints/*.json) that do not load.
#include <string>
#include <vector>

namespace Voltrik::Tools {

class ToolSession;

class TileChecker {
public:
    struct Result {
        int tiles = 0;
        int tileSets = 0;
        std::vector<std::string> problems;
    };

    // Checks the session's data folder. Files are visited in name order, so the report is stable.
    static Result Check(ToolSession& session);

    // The files of a data folder sub-folder ("tiles") ending in .json, as content paths
    // ("tiles/Grass.json"), in name order; none when the folder does not exist.
    static std::vector<std::string> ListJson(const std::string& folder);
};

}  // namespace Voltrik::Tools
