/*
 * Builds tile file text in two independent steps. WithFaces copies a document member by member
 * into a new one and slips the face grids in as it goes; Format prints a document and asks
 * TileFaces::ReadGrid which members deserve the layered layout. Both walk the members in stored
 * order, so the result depends on Json being the ordered JSON type. Neither changes its input.
 */
#include "voltrik-tiles/TileDataWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace Voltrik::Tools {

namespace {

using Json = TileDataWriter::Json;

Json GridJson(const TileFaces::Grid& grid) {
    Json j = Json::object();
    j["size"] = grid.size;
    j["data"] = grid.data;
    return j;
}

// JSON on one line with a blank after each comma and colon, as people write it by hand.
std::string OneLine(const Json& value) {
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + OneLine(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Dumping the key as a JSON value supplies its quotes and escapes. An object with x =
            // 1 and y = [2,3] comes out as {"x": 1, "y": [2, 3]}.
            out += (first ? "" : ", ") + Json(it.key()).dump() + ": " + OneLine(it.value());
            first = false;
        }
        return out + "}";
    }
    return value.dump();
}

// Numbers are right-aligned to the widest entry of the whole grid, a minus sign included. With
// size 2 and data 3, 12, 0, 7 the width is 2, so 3, 0 and 7 each get one extra blank. The grid
// must hold size x size entries, because they are indexed without a check.
void AppendGrid(std::string& out, const TileFaces::Grid& grid) {
    std::size_t width = 1;
    for (int v : grid.data) width = std::max(width, std::to_string(v).size());
    out += "{ \"size\": " + std::to_string(grid.size) + ", \"data\": [";
    for (int layer = 0; layer < grid.size; ++layer) {
        out += "\n    ";
        for (int position = 0; position < grid.size; ++position) {
            const std::string number = std::to_string(grid.data[static_cast<std::size_t>(layer * grid.size + position)]);
            // Columns line up so a layer reads as a row of voxels.
            if (position > 0) out += std::string(width - number.size() + 1, ' ');
            else out += std::string(width - number.size(), ' ');
            out += number;
            // Only the last number of the last layer goes without a comma, which keeps the list
            // valid JSON across the line breaks.
            if (position + 1 < grid.size || layer + 1 < grid.size) out += ',';
        }
    }
    out += " ] }";
}

}  // namespace

Json TileDataWriter::WithFaces(const Json& document, const TileFaces& faces) {
    // Presence is collected before copying starts, because placing a missing face depends on
    // whether a later face has its own spot in the document.
    std::array<bool, TileFaces::Count> present{};
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::size_t face = TileFaces::IndexOf(it.key().c_str());
        if (face < TileFaces::Count) present[face] = true;
    }

    Json out = Json::object();
    std::array<bool, TileFaces::Count> written{};
    auto writeFace = [&](std::size_t face) {
        out[TileFaces::Names[face]] = GridJson(faces.grids[face]);
        written[face] = true;
    };
    // A missing face goes next to its neighbours in face order; a file without faces gets all
    // six before "rotation", or at the end.
    auto writeMissingBefore = [&](std::size_t face) {
        for (std::size_t f = 0; f < face; ++f)
            if (!present[f] && !written[f]) writeFace(f);
    };
    // Stops at the next face the document has, since that one brings its own followers. With only
    // back and front present, back is followed by right, and front by left, top and bottom.
    auto writeMissingAfter = [&](std::size_t face) {
        for (std::size_t next = face + 1; next < TileFaces::Count && !present[next]; ++next)
            if (!written[next]) writeFace(next);
    };
    auto writeAllMissing = [&] {
        for (std::size_t face = 0; face < TileFaces::Count; ++face)
            if (!written[face]) writeFace(face);
    };
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::size_t face = TileFaces::IndexOf(it.key().c_str());
        if (face < TileFaces::Count) {
            // Matters when the first face in the file is not back: with only front present, back
            // and right are written ahead of it.
            writeMissingBefore(face);
            writeFace(face);
            writeMissingAfter(face);
            continue;
        }
        if (it.key() == "rotation") writeAllMissing();
        out[it.key()] = it.value();
    }
    // Adds something only when the document has neither a face nor "rotation"; otherwise all six
    // are written by now.
    writeAllMissing();
    return out;
}

std::string TileDataWriter::Format(const Json& document) {
    std::string out = "{";
    bool first = true;
    for (auto it = document.begin(); it != document.end(); ++it) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += Json(it.key()).dump() + ": ";
        if (std::optional<TileFaces::Grid> grid = TileFaces::ReadGrid(it.value()))
            AppendGrid(out, *grid);
        else
            out += OneLine(it.value());
    }
    // A document without members becomes {} on a single line.
    out += first ? "}\n" : "\n}\n";
    return out;
}

}  // namespace Voltrik::Tools
