// voltrik-tiles run in-process on content fixtures: bake writes the sampled faces and keeps
// everything authored, rebaking is byte-stable, and check names every kind of broken content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/ToolTestSupport.h"
#include "voltrik-tiles/TilesTool.h"

namespace {

using tools_test::Keys;
using tools_test::Lines;
using tools_test::ReadFile;
using tools_test::ScratchData;
using tools_test::WriteFile;
using Voltrik::Tools::TilesTool;
using Json = nlohmann::ordered_json;

// Goes through tools_test::Run, so each call also checks that the tool left no engine object
// alive.
tools_test::ToolRun Tiles(const std::vector<std::string>& args) { return tools_test::Run<TilesTool>(args); }

// Step (tests/fixtures/tools/Tiles/tiles/models/Step.voxels), face by face, layer 0 first.
const std::vector<std::pair<const char*, std::vector<int>>> StepFaces = {
    {"back", {12, 12, 12, 12, 12, 12, 12, 12, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"right", {12, 12, 12, 12, 12, 12, 12, 12, 0, 0, 200, 200, 0, 0, 7, 7}},
    {"front", {12, 12, 12, 12, 12, 12, 12, 12, 200, 200, 200, 200, 7, 7, 0, 0}},
    {"left", {12, 12, 12, 12, 12, 12, 12, 12, 200, 200, 0, 0, 0, 0, 0, 0}},
    {"top", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 0, 0, 7, 7}},
    {"bottom", {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
};

TEST(TilesToolTest, BakeWritesTheSampledFacesAndKeepsEveryAuthoredField) {
    ScratchData data("Tiles");
    // Read before the bake, because the bake rewrites this same file.
    const Json authored = Json::parse(ReadFile(data / "tiles/Step.json"));

    const tools_test::ToolRun baked = Tiles({"bake", "--data", data.Dir()});
    ASSERT_EQ(baked.code, 0) << baked.err;
    // The count is of faces whose data changed: six here, but one after the single edit in the
    // next test.
    EXPECT_EQ(baked.out, "baked Step (6 faces)\n");

    const Json file = Json::parse(ReadFile(data / "tiles/Step.json"));
    // The four rotated constraint lists keep their authored places, and the faces go in just
    // before "rotation".
    EXPECT_EQ(Keys(file), (std::vector<std::string>{"type", "tile", "weight", "rotations", "constraints", "constraints0",
                                                    "constraints90", "constraints180", "constraints270", "back", "right",
                                                    "front", "left", "top", "bottom", "rotation"}));
    // Walks the authored members only, so the added faces are no mismatch; a changed or lost
    // authored value is.
    for (auto it = authored.begin(); it != authored.end(); ++it) EXPECT_EQ(file[it.key()], it.value()) << it.key();
    for (const auto& [face, grid] : StepFaces) {
        // The model is 4 voxels along each edge, so every face has 16 entries, four to a layer.
        EXPECT_EQ(file[face]["size"], 4) << face;
        EXPECT_EQ(file[face]["data"].get<std::vector<int>>(), grid) << face;
    }

    // Check compares the stored faces with the template's geometry again, so a clean result shows
    // that bake and check agree on the sampling.
    const tools_test::ToolRun check = Tiles({"check", "--data", data.Dir()});
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out, "ok: 1 tile, 1 tile set\n");
}

TEST(TilesToolTest, RebakingChangesNoByteAndABakeRestoresAnEditedFace) {
    ScratchData data("Tiles");
    // This first bake supplies the reference text; the fixture itself need not be in the writer's
    // layout.
    ASSERT_EQ(Tiles({"bake", "--data", data.Dir()}).code, 0);
    const std::string first = ReadFile(data / "tiles/Step.json");

    // Names the tile instead of baking the whole folder. With nothing to change, the tool reports
    // that and still exits with 0.
    const tools_test::ToolRun again = Tiles({"bake", "--data", data.Dir(), "Step"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, "unchanged Step\n");
    EXPECT_EQ(ReadFile(data / "tiles/Step.json"), first);

    // A hand edit of one face makes the tile stale; baking it again puts back exactly the first text.
    std::string edited = first;
    // "right" also ends in 0, 0, 7, 7, but its 200 pads the columns to three characters, so this
    // tightly spaced text first matches in "top". Both strings are 14 characters long, so only one
    // digit changes. If the layout changed and the text were not found, replace would throw
    // std::out_of_range instead of letting the test run on an unedited file.
    edited.replace(edited.find("0, 0, 7, 7 ] }"), 14, "0, 0, 9, 7 ] }");
    WriteFile(data / "tiles/Step.json", edited);
    const tools_test::ToolRun stale = Tiles({"check", "--data", data.Dir()});
    // Broken or stale content gives code 1; code 2 is kept for malformed arguments.
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.out.find("data/tiles/Step.json: stale: faces top differ"), std::string::npos) << stale.out;

    // This time the tile is given by its path below the data folder, the other accepted form
    // besides the bare name "Step".
    const tools_test::ToolRun rebaked = Tiles({"bake", "--data", data.Dir(), "tiles/Step.json"});
    EXPECT_EQ(rebaked.out, "baked Step (1 face)\n");
    EXPECT_EQ(ReadFile(data / "tiles/Step.json"), first);
}

// A template whose voxel model does not read starts without geometry: baking it must fail and
// leave the file alone instead of writing empty faces, and check must fail too.
TEST(TilesToolTest, ATemplateThatFailsWhileItStartsIsNeverBaked) {
    ScratchData data("Tiles");
    const std::string before = ReadFile(data / "tiles/Step.json");
    // The old text is read in full before WriteFile truncates the file, so the model keeps its
    // valid content and gains one line that cannot be read.
    WriteFile(data / "tiles/models/Step.voxels", ReadFile(data / "tiles/models/Step.voxels") + "garbage\n");
    const tools_test::ToolRun baked = Tiles({"bake", "--data", data.Dir()});
    EXPECT_EQ(baked.code, 1);
    EXPECT_EQ(baked.out, "");
    // The error has to name both the failed start and the model file, since the tile data file
    // itself is in order.
    EXPECT_NE(baked.err.find("the template failed while it started: "), std::string::npos) << baked.err;
    EXPECT_NE(baked.err.find("data/tiles/models/Step.voxels:"), std::string::npos) << baked.err;
    // Comparing the whole text also catches a file that was rewritten with empty faces or only
    // reformatted.
    EXPECT_EQ(ReadFile(data / "tiles/Step.json"), before);
    EXPECT_EQ(Tiles({"check", "--data", data.Dir()}).code, 1);
}

TEST(TilesToolTest, CheckNamesEveryProblemOnceWithItsFile) {
    // Runs on the fixture folder itself, not on a scratch copy, so the test relies on check
    // leaving its input alone.
    const tools_test::ToolRun run = Tiles({"check", "--data", tools_test::Fixture("BrokenTiles")});
    EXPECT_EQ(run.code, 1);
    // The order is part of the expectation: tiles, then tile sets, then constraints, with the
    // total last. UnknownTemplate.json appears twice because it is broken as a tile and also makes
    // samples[1] of Broken.json fail. In FromTheEnd.json both corners count from the far end, so
    // -1 lies above -3 whatever the grid size.
    const std::vector<std::string> expected = {
        "data/tiles/MissingFace.json: face \"left\" is missing; run voltrik-tiles bake MissingFace",
        "data/tiles/NegativeWeight.json: does not load: data/tiles/NegativeWeight.json: Voltrik.Locations.VoxelTileData, "
        "field \"weight\": expected a number of at least 0, found -0.5",
        "data/tiles/Stale.json: stale: faces top differ from its template's geometry; run voltrik-tiles bake Stale",
        "data/tiles/UnknownConstraint.json: constraints[1]: unknown constraint \"constraints/Nope.json\"",
        "data/tiles/UnknownTemplate.json: tile: unknown template \"Tiles/Nope\" (no data/prefabs/Tiles/Nope.json)",
        "data/tiles/WrongSize.json: face \"top\" is 3 x 3, not tileDimension x tileDimension (2 x 2)",
        "data/tilesets/Broken.json: samples[0]: unknown tile \"tiles/Gone.json\"",
        "data/tilesets/Broken.json: samples[1]: tile \"tiles/UnknownTemplate.json\" does not load: "
        "data/tiles/UnknownTemplate.json: Voltrik.Locations.VoxelTileData, field \"tile\": template \"Tiles/Nope\" "
        "failed to load: data/prefabs/Tiles/Nope.json: file not found",
        "data/tilesets/Empty.json: samples: empty; the generator would place nothing",
        "data/tilesets/Mixed.json: samples[1] (tiles/Other.json): tileDimension 3 differs from tiles/Good.json's 2",
        "data/tilesets/Mixed.json: samples[1] (tiles/Other.json): tileSize 2 differs from the set's tileSize 1",
        "data/tilesets/NullSample.json: samples[1]: null; name a tile data file or remove the entry",
        // Mixed.json counts its corners from both ends: whether it is empty depends on the grid.
        "data/constraints/FromTheEnd.json: min z -1 is above max z -3 on every grid: the generator warns and lets the "
        "tile stand anywhere",
        "data/constraints/Upside.json: min y 5 is above max y 3 on every grid: the generator warns and lets the tile "
        "stand anywhere",
        "failed: 14 problems",
    };
    // Compares whole lines in order, so a repeated, extra or missing problem fails as well as a
    // changed wording.
    EXPECT_EQ(Lines(run.out), expected);
}

TEST(TilesToolTest, BadArgumentsAreOneErrorLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* error;
    };
    // The last case needs a real data folder: its unknown tile name is looked up only after the
    // folder has been accepted.
    const std::string tiles = tools_test::Fixture("Tiles");
    // Code 2 marks arguments that cannot be parsed, code 1 a well-formed command whose folder or
    // tile does not exist.
    const std::vector<Case> cases = {
        {{}, 2, "give a command: bake or check"},
        {{"polish"}, 2, "unknown command \"polish\"; use bake or check"},
        {{"check", "Step"}, 2, "check takes no tile names, not \"Step\""},
        {{"check", "--verbose"}, 2, "unknown option \"--verbose\""},
        {{"bake", "--data"}, 2, "--data needs a value"},
        {{"check", "--data", ""}, 2, "--data needs a folder, not an empty text"},
        {{"check", "--data", "/no/such/folder"}, 1, "--data: no folder \"/no/such/folder\""},
        {{"bake", "--data", tiles, "Nope"}, 1, "no tile data data/tiles/Nope.json for \"Nope\""},
    };
    for (const Case& c : cases) {
        const tools_test::ToolRun run = Tiles(c.args);
        EXPECT_EQ(run.code, c.code) << c.error;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        // Searches for the message instead of comparing the whole line, because argument errors
        // also carry a pointer to --help at the end.
        EXPECT_NE(run.err.find(std::string("voltrik-tiles: ") + c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.error;
    }
    // Help is a normal result and goes to the output stream, not to the error stream.
    EXPECT_NE(Tiles({"--help"}).out.find("Usage: voltrik-tiles bake"), std::string::npos);
}

}  // namespace
