/*
 * Samples a tile's template and writes the resulting face grids back into its data file. Bake
 * reads and parses the file, has TileSampler measure the template it names, counts the faces that
 * differ, and rewrites the file only when the formatted text differs from what was read.
 */
#include "voltrik-tiles/TileBaker.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/ToolError.h"
#include "engine/core/Content.h"
#include "voltrik-tiles/TileDataWriter.h"
#include "voltrik-tiles/TileFaces.h"
#include "voltrik-tiles/TileSampler.h"

namespace Voltrik::Tools {

std::string TileBaker::PathOf(const std::string& name) {
    std::string stem = name;
    if (stem.rfind("tiles/", 0) == 0) stem = stem.substr(6);
    // The name must be longer than the suffix, so a bare ".json" is kept as the stem instead of
    // becoming empty.
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".json") == 0) stem.resize(stem.size() - 5);
    return "tiles/" + stem + ".json";
}

TileBaker::Outcome TileBaker::Bake(ToolSession& session, const std::string& path) {
    const std::string shown = engine::Content::DisplayPath(path);
    Outcome outcome;
    outcome.name = std::filesystem::path(path).stem().string();

    std::string text;
    try {
        text = engine::Content::ReadText(path);
    } catch (const std::exception& e) {
        throw ToolError(e.what());
    }
    TileDataWriter::Json doc;
    try {
        doc = TileDataWriter::Json::parse(text);
    } catch (const TileDataWriter::Json::parse_error& e) {
        throw ToolError(shown + ": malformed JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw ToolError(shown + ": a tile data file is a JSON object");
    // Tested with contains first, since operator[] on a non-const object would add the missing
    // member.
    if (!doc.contains("tile") || !doc["tile"].is_string()) throw ToolError(shown + ": tile: no template name");

    TileFaces faces;
    try {
        faces = TileSampler::Sample(session, TileSampler::LoadTemplate(doc["tile"].get<std::string>()));
    } catch (const std::exception& e) {
        throw ToolError(shown + ": tile: " + e.what());
    }

    for (std::size_t i = 0; i < TileFaces::Count; ++i) {
        std::optional<TileFaces::Grid> old;
        if (doc.contains(TileFaces::Names[i])) old = TileFaces::ReadGrid(doc[TileFaces::Names[i]]);
        // A face that is absent or gives no readable grid counts as changed.
        if (!old || !(*old == faces.grids[i])) ++outcome.changedFaces;
    }

    const std::string baked = TileDataWriter::Format(TileDataWriter::WithFaces(doc, faces));
    // Compares the whole text and not the grids, so a file that differs only in layout is
    // rewritten with changedFaces at 0.
    if (baked == text) return outcome;
    const std::filesystem::path file = std::filesystem::path(engine::Content::Root()) / path;
    // Binary mode keeps line ends as formatted on every platform, so the next bake can compare
    // equal.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << baked;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end.
    out.close();
    if (!out) throw ToolError(shown + ": can't write " + file.string());
    outcome.written = true;
    return outcome;
}

}  // namespace Voltrik::Tools
