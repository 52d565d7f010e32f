/*
 * Checks the tile, tile set and constraint files of the content root and gathers readable problems
 * instead of stopping at the first. Checker looks at the raw JSON first, where it can name the
 * exact field, and gives a file to the game's loader only when that found nothing, so one mistake
 * isn't reported twice. Tiles are then compared with freshly sampled geometry, and sets are
 * checked for tiles that don't fit together. Check runs tiles before constraints because the tile
 * pass records which constraints failed to load.
 */
#include "voltrik-tiles/TileChecker.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "common/ToolError.h"
#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "voltrik-tiles/TileFaces.h"
#include "voltrik-tiles/TileSampler.h"
#include "Voltrik/Locations/Constraints/AllowInRange.h"
#include "Voltrik/Locations/Constraints/Constraint.h"
#include "Voltrik/Locations/TileSet.h"
#include "Voltrik/Locations/VoxelTileData.h"

namespace Voltrik::Tools {

namespace {

using Json = nlohmann::ordered_json;
using Locations::TileSet;
using Locations::VoxelTile;
using Locations::VoxelTileData;

// The members of a tile data file that can name constraint files; Tile checks each of them in the
// same way.
const char* const ConstraintLists[] = {"constraints",    "constraints0",   "constraints90",
                                       "constraints180", "constraints270"};

// %g drops trailing zeros, so 2.0 prints as "2" and 0.25 as "0.25"; std::to_string would give
// "2.000000".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Holds the state of one check. Tile, Set and Constraint each begin by setting file_, which
// Problem puts in front of its messages, and they add to the same result.
class Checker {
public:
    explicit Checker(ToolSession& session) : session_(session) {}

    void Tile(const std::string& path) {
        file_ = path;
        std::optional<Json> doc = Read(path);
        if (!doc) return;
        if (!doc->is_object()) return Problem("a tile data file is a JSON object");

        // The count before the field checks shows afterwards whether this file added a problem,
        // whatever earlier files reported.
        const std::size_t before = result.problems.size();
        std::optional<engine::Prefab<VoxelTile>> tile = Template(*doc);
        // Constraints and faces are checked even when the template failed, so one run shows as
        // many mistakes as possible.
        for (const char* list : ConstraintLists) Constraints(*doc, list);
        if (tile) Faces(*doc, tile->Get()->TileDimension());
        else Faces(*doc, 0);
        // Also what makes *tile valid further down: Template reports a problem whenever it returns
        // nothing.
        if (result.problems.size() != before) return;

        // Everything else the game's loader objects to (a bad weight, an unknown member, ...).
        std::shared_ptr<VoxelTileData> data;
        try {
            data = engine::ContentLoader::LoadAsset<VoxelTileData>(path);
        } catch (const std::exception& e) {
            return Problem(std::string("does not load: ") + e.what());
        }

        TileFaces fresh;
        try {
            fresh = TileSampler::Sample(session_, *tile);
        } catch (const std::exception& e) {
            return Problem(std::string("sampling its template failed: ") + e.what());
        }
        // Uses the faces as the game's loader read them, so the comparison covers what the
        // generator would get and not the file's layout.
        const TileFaces stored = TileSampler::FacesOf(*data);
        std::string differ;
        for (std::size_t i = 0; i < TileFaces::Count; ++i)
            if (!(stored.grids[i] == fresh.grids[i])) differ += std::string(differ.empty() ? "" : ", ") + TileFaces::Names[i];
        if (!differ.empty())
            Problem("stale: faces " + differ + " differ from its template's geometry; run voltrik-tiles bake " + Stem(path));
    }

    // Works in two passes. The raw JSON pass finds null, unknown and unloadable samples by index;
    // only if it adds no problem is the set loaded and its tiles compared with each other and with
    // the set.
    void Set(const std::string& path) {
        file_ = path;
        std::optional<Json> doc = Read(path);
        if (!doc) return;
        const std::size_t before = result.problems.size();
        if (doc->is_object() && doc->contains("samples") && (*doc)["samples"].is_array()) {
            const Json& samples = (*doc)["samples"];
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const std::string field = "samples[" + std::to_string(i) + "]";
                if (samples[i].is_null()) {
                    Problem(field + ": null; name a tile data file or remove the entry");
                    continue;
                }
                if (!samples[i].is_string()) continue;  // the loader below says what is wrong
                const std::string sample = samples[i].get<std::string>();
                if (!Exists(sample)) {
                    Problem(field + ": unknown tile \"" + sample + "\"");
                    continue;
                }
                // Loaded one by one so that a broken tile is reported with its index; loading the
                // set could only report a failure for the set as a whole.
                try {
                    engine::ContentLoader::LoadAsset<VoxelTileData>(sample);
                } catch (const std::exception& e) {
                    Problem(field + ": tile \"" + sample + "\" does not load: " + e.what());
                }
            }
        }
        if (result.problems.size() != before) return;

        std::shared_ptr<TileSet> set;
        try {
            set = engine::ContentLoader::LoadAsset<TileSet>(path);
        } catch (const std::exception& e) {
            return Problem(std::string("does not load: ") + e.what());
        }
        if (set->samples.empty()) Problem("samples: empty; the generator would place nothing");
        const VoxelTile* first = nullptr;
        std::string firstName;
        for (std::size_t i = 0; i < set->samples.size(); ++i) {
            const VoxelTileData* sample = set->samples[i].Get();
            if (!sample) continue;  // reported above
            const std::string field = "samples[" + std::to_string(i) + "] (" + sample->AssetPath() + ")";
            const VoxelTile* tile = sample->tile.Get();
            if (!tile) {
                Problem(field + ": the tile has no template");
                continue;
            }
            // The first sample with a template is the measure for the rest. Dimensions 8, 8, 10
            // give one problem, for the third; 10, 8, 8 give two, although only the first is the
            // odd one.
            if (!first) {
                first = tile;
                firstName = sample->AssetPath();
            } else if (tile->TileDimension() != first->TileDimension()) {
                Problem(field + ": tileDimension " + std::to_string(tile->TileDimension()) + " differs from " +
                        firstName + "'s " + std::to_string(first->TileDimension()));
            }
            // Compared exactly, with no tolerance, and separately from the dimension, so one
            // sample can be reported for both.
            if (tile->TileSize() != set->tileSize)
                Problem(field + ": tileSize " + Number(tile->TileSize()) + " differs from the set's tileSize " +
                        Number(set->tileSize));
        }
    }

    void Constraint(const std::string& path) {
        file_ = path;
        if (failedConstraints_.count(path)) return;  // already reported with the tile that names it
        std::shared_ptr<Locations::Constraints::Constraint> constraint;
        try {
            constraint = engine::ContentLoader::LoadAsset<Locations::Constraints::Constraint>(path);
        } catch (const std::exception& e) {
            return Problem(std::string("does not load: ") + e.what());
        }
        // Other kinds of constraint have nothing more to check once they load.
        if (const auto* box = dynamic_cast<const Locations::Constraints::AllowInRange*>(constraint.get())) {
            // A negative axis means no range is impossible on every grid; 0 to 2 index x, y and z.
            // With min x 5 and max x 3 the message starts "min x 5 is above max x 3".
            const int axis = box->AlwaysBadAxis();
            if (axis < 0) return;
            const char* const names[] = {"x", "y", "z"};
            Problem("min " + std::string(names[axis]) + " " + std::to_string(box->min[axis]) + " is above max " +
                    names[axis] + " " + std::to_string(box->max[axis]) +
                    " on every grid: the generator warns and lets the tile stand anywhere");
        }
    }

    // Grows over all calls; Check adds the file counts at the end and returns it.
    TileChecker::Result result;

private:
    void Problem(const std::string& text) { result.problems.push_back(engine::Content::DisplayPath(file_) + ": " + text); }

    // A path that Content refuses with an error counts as absent, so callers report it as unknown
    // and go on to the next entry.
    static bool Exists(const std::string& path) {
        try {
            return engine::Content::Exists(path);
        } catch (const engine::ContentError&) {
            return false;
        }
    }

    static std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

    // Returns nothing after reporting the problem, so callers just stop. The parse error is caught
    // first because it is also a std::exception and would otherwise lose its "malformed JSON"
    // wording.
    std::optional<Json> Read(const std::string& path) {
        try {
            return Json::parse(engine::Content::ReadText(path));
        } catch (const Json::parse_error& e) {
            Problem(std::string("malformed JSON (") + e.what() + ")");
        } catch (const std::exception& e) {
            Problem(e.what());
        }
        return std::nullopt;
    }

    std::optional<engine::Prefab<VoxelTile>> Template(const Json& doc) {
        // contains must come first: on a const Json, operator[] with a missing key is undefined
        // behaviour.
        if (!doc.contains("tile") || doc["tile"].is_null()) {
            Problem("tile: no template");
            return std::nullopt;
        }
        if (!doc["tile"].is_string()) {
            Problem("tile: expected a template name");
            return std::nullopt;
        }
        try {
            return TileSampler::LoadTemplate(doc["tile"].get<std::string>());
        } catch (const ToolError& e) {
            Problem(std::string("tile: ") + e.what());
        }
        return std::nullopt;
    }

    void Constraints(const Json& doc, const char* list) {
        if (!doc.contains(list) || !doc[list].is_array()) return;  // the loader reports other shapes
        const Json& entries = doc[list];
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string field = std::string(list) + "[" + std::to_string(i) + "]";
            // Entries that aren't strings are passed over here; Tile's later load through the
            // game's loader deals with them.
            if (!entries[i].is_string()) continue;
            const std::string path = entries[i].get<std::string>();
            if (!Exists(path)) {
                Problem(field + ": unknown constraint \"" + path + "\"");
                continue;
            }
            try {
                engine::ContentLoader::LoadAsset<Locations::Constraints::Constraint>(path);
            } catch (const std::exception& e) {
                // Remembered so that Constraint, which visits the same file later, doesn't report
                // it again. The match is on the path as the tile spells it.
                failedConstraints_.insert(path);
                Problem(field + ": constraint \"" + path + "\" does not load: " + e.what());
            }
        }
    }

    // `dimension` 0: the template is unknown, so sizes are checked only for shape.
    void Faces(const Json& doc, int dimension) {
        // Collected and reported as one line after the loop, since a single bake fills them all. A
        // null face counts as missing.
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < TileFaces::Count; ++i) {
            const char* name = TileFaces::Names[i];
            if (!doc.contains(name) || doc[name].is_null()) {
                missing.push_back(name);
                continue;
            }
            const Json& face = doc[name];
            const bool shaped = face.is_object() && face.contains("size") && face["size"].is_number_integer() &&
                                face.contains("data") && face["data"].is_array();
            if (!shaped) {
                Problem(std::string("face \"") + name + "\": expected { \"size\": N, \"data\": [N x N numbers] }");
                continue;
            }
            const long long size = face["size"].get<long long>();
            const std::size_t entries = face["data"].size();
            // At most one problem per face: the entry count is looked at only when the size is
            // right or the dimension is unknown.
            if (dimension > 0 && size != dimension) {
                Problem(std::string("face \"") + name + "\" is " + std::to_string(size) + " x " + std::to_string(size) +
                        ", not tileDimension x tileDimension (" + std::to_string(dimension) + " x " +
                        std::to_string(dimension) + ")");
            } else if (size <= 0 || entries != static_cast<std::size_t>(size * size)) {
                Problem(std::string("face \"") + name + "\" holds " + std::to_string(entries) + " entries, not " +
                        std::to_string(size) + " x " + std::to_string(size));
            }
        }
        if (missing.size() == 1) {
            Problem("face \"" + missing[0] + "\" is missing; run voltrik-tiles bake " + Stem(file_));
        } else if (!missing.empty()) {
            std::string names;
            for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
            Problem("faces " + names + " are missing; run voltrik-tiles bake " + Stem(file_));
        }
    }

    ToolSession& session_;
    std::string file_;
    // Filled by Constraints during the tile pass and read by Constraint.
    std::set<std::string> failedConstraints_;
};

}  // namespace

// Lists only the folder itself, not its subfolders, and returns content paths with "/" on every
// platform. With the error code overload, a folder that can't be opened gives an empty list
// instead of an exception.
std::vector<std::string> TileChecker::ListJson(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(engine::Content::Root()) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(folder + "/" + entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the reported problems the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TileChecker::Result TileChecker::Check(ToolSession& session) {
    Checker checker(session);
    const std::vector<std::string> tiles = ListJson("tiles");
    const std::vector<std::string> sets = ListJson("tilesets");
    // Must come before the constraints loop, or a constraint that doesn't load would be reported
    // both for its own file and for the tiles that name it.
    for (const std::string& path : tiles) checker.Tile(path);
    for (const std::string& path : sets) checker.Set(path);
    for (const std::string& path : ListJson("constraints")) checker.Constraint(path);
    checker.result.tiles = static_cast<int>(tiles.size());
    checker.result.tileSets = static_cast<int>(sets.size());
    return checker.result;
}

}  // namespace Voltrik::Tools
