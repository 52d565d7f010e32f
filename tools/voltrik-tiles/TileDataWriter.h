#pragma once
// TileDataWriter: the text of a tile data file in the layout designers read and diff: one member
// per line in the file's own order, and each face grid one layer per line. The same document
// always gives the same bytes, so rebaking an unchanged tile leaves its file alone.
#include <string>

#include <nlohmann/json.hpp>

#include "voltrik-tiles/TileFaces.h"

namespace Voltrik::Tools {

class TileDataWriter {
public:
    using Json = nlohmann::ordered_json;

    // `document` (a JSON object) with its face members set to `faces`. Every other member stays
    // where it is; a face already present keeps its place, a missing one goes right after the
    // face before it in face order, else before "rotation", else at the end.
    static Json WithFaces(const Json& document, const TileFaces& faces);
    // The file text of `document`, ending in a line break. Members that are face grids (an object
    // of a whole "size" and a "data" list of size x size whole numbers) are written layer by layer;
    // everything else on one line.
    static std::string Format(const Json& document);
};

}  // namespace Voltrik::Tools
