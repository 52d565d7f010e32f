#pragma once
// TileBaker: writes the face grids of tile data files from their templates' geometry. Each file
// keeps every other member, in its order; the faces are written layer by layer (TileDataWriter),
// and a file whose text would not change is not touched.
#include <string>
#include <vector>

namespace Voltrik::Tools {

class ToolSession;

class TileBaker {
public:
    struct Outcome {
        std::string name;      // the tile's file stem
        bool written = false;  // false: the file already held exactly this text
        int changedFaces = 0;  // faces whose grid differs from what the file held
    };

    // The content path of tile `name`: "Grass", "Grass.json" and "tiles/Grass.json" all give
    // "tiles/Grass.json".
    static std::string PathOf(const std::string& name);

    // Bakes one tile data file (a content path). Throws ToolError naming the file when it can't be
    // read, parsed, sampled or written.
    static Outcome Bake(ToolSession& session, const std::string& path);
};

}  // namespace Voltrik::Tools
