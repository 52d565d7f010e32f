// The tile data file layout written by voltrik-tiles bake: authored members keep their order,
// faces go in their places, and the text is stable under rewriting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ToolTestSupport.h"
#include "voltrik-tiles/TileDataWriter.h"
#include "voltrik-tiles/TileFaces.h"

namespace {

using tools_test::Keys;
using Voltrik::Tools::TileDataWriter;
using Voltrik::Tools::TileFaces;
using Json = TileDataWriter::Json;

// Faces of edge 2 whose entries say which face they belong to (back = 10.., right = 20.., ...).
TileFaces NumberedFaces() {
    TileFaces faces;
    for (std::size_t i = 0; i < TileFaces::Count; ++i) {
        // Each of the 24 entries is unique across the six faces: index 0 gives 10 to 13, index 4
        // gives 50 to 53. A face stored under the wrong name, or a layer written in the wrong
        // order, therefore fails the comparison instead of passing by coincidence.
        const int base = static_cast<int>(i + 1) * 10;
        faces.grids[i] = {2, {base, base + 1, base + 2, base + 3}};
    }
    return faces;
}

TEST(TileDataWriterTest, FacesTakeTheirPlacesAndEveryOtherMemberKeepsItsOrder) {
    struct Case {
        const char* what;
        const char* document;
        std::vector<std::string> keys;
    };
    // Expected key orders. In the third case only "front" and "top" are present: "back" and
    // "right" are inserted before "front", "left" follows it, and "bottom" follows "top". The
    // authored "weight" stays between the two groups, so the faces need not end up as one block.
    const std::vector<Case> cases = {
        {"no faces: all six before rotation",
         R"({"type": "T", "tile": "Tiles/A", "weight": 0.8, "rotations": "Four", "constraints": ["c.json"],
             "rotation": [0, 0, 0]})",
         {"type", "tile", "weight", "rotations", "constraints", "back", "right", "front", "left", "top", "bottom",
          "rotation"}},
        {"no faces and no rotation: at the end",
         R"({"tile": "Tiles/A", "type": "T"})",
         {"tile", "type", "back", "right", "front", "left", "top", "bottom"}},
        {"faces present keep their places; missing ones join their neighbours",
         R"({"type": "T", "front": 1, "weight": 0.5, "top": 2, "tile": "Tiles/A"})",
         {"type", "back", "right", "front", "left", "weight", "top", "bottom", "tile"}},
        {"authored member order is never sorted",
         R"({"weight": 1, "constraints270": [], "constraints0": [], "type": "T", "back": 0, "right": 0, "front": 0,
             "left": 0, "top": 0, "bottom": 0, "rotation": [0, 90, 0], "tile": "Tiles/A"})",
         {"weight", "constraints270", "constraints0", "type", "back", "right", "front", "left", "top", "bottom",
          "rotation", "tile"}},
    };
    const TileFaces faces = NumberedFaces();
    for (const Case& c : cases) {
        const Json doc = Json::parse(c.document);
        // The same faces go into every document. Where a case already has a face it holds a bare
        // number such as 1, which has to be replaced by the full grid.
        const Json baked = TileDataWriter::WithFaces(doc, faces);
        EXPECT_EQ(Keys(baked), c.keys) << c.what;
        // Reading each grid back by name ties the order of TileFaces::Names to the order of
        // TileFaces::grids. A right key order with shifted contents would still fail here.
        for (std::size_t i = 0; i < TileFaces::Count; ++i)
            EXPECT_EQ(TileFaces::ReadGrid(baked[TileFaces::Names[i]]), faces.grids[i]) << c.what << ", " << TileFaces::Names[i];
        // IndexOf answers Count for a name that is no face. Only those members must keep their
        // authored values, since the face values were replaced on purpose.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (TileFaces::IndexOf(it.key().c_str()) == TileFaces::Count) {
                EXPECT_EQ(baked[it.key()], it.value()) << c.what;
            }
    }
}

TEST(TileDataWriterTest, WritesOneMemberPerLineAndEachFaceLayerByLayer) {
    TileFaces faces;
    // All six grids get a valid 3 x 3 shape first; the next two lines then replace index 0 (back)
    // and index 4 (top), the ones whose layout is of interest.
    faces.grids.fill({3, {0, 0, 0, 0, 0, 0, 0, 0, 0}});
    faces.grids[0] = {3, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // The widest entry, 256, sets the column width for this face alone: 0 is padded to three
    // characters here, while the other faces keep columns of one character.
    faces.grids[4] = {3, {0, 12, 0, 256, 3, 3, 0, 0, 7}};
    const Json doc = TileDataWriter::WithFaces(
        Json::parse(R"({"type": "Voltrik.Locations.VoxelTileData", "tile": "Tiles/Grass", "weight": 0.35,
                        "constraints": ["constraints/Ground.json", "constraints/Low.json"], "rotation": [0, 0, 0]})"),
        faces);
    // The raw string has to match byte for byte, including the two-space indent, the short arrays
    // kept on one line and the newline after the closing brace. The faces stand before "rotation"
    // because WithFaces put them there.
    const std::string expected = R"({
  "type": "Voltrik.Locations.VoxelTileData",
  "tile": "Tiles/Grass",
  "weight": 0.35,
  "constraints": ["constraints/Ground.json", "constraints/Low.json"],
  "back": { "size": 3, "data": [
    1, 2, 3,
    4, 5, 6,
    7, 8, 9 ] },
  "right": { "size": 3, "data": [
    0, 0, 0,
    0, 0, 0,
    0, 0, 0 ] },
  "front": { "size": 3, "data": [
    0, 0, 0,
    0, 0, 0,
    0, 0, 0 ] },
  "left": { "size": 3, "data": [
    0, 0, 0,
    0, 0, 0,
    0, 0, 0 ] },
  "top": { "size": 3, "data": [
      0,  12,   0,
    256,   3,   3,
      0,   0,   7 ] },
  "bottom": { "size": 3, "data": [
    0, 0, 0,
    0, 0, 0,
    0, 0, 0 ] },
  "rotation": [0, 0, 0]
}
)";
    EXPECT_EQ(TileDataWriter::Format(doc), expected);
}

TEST(TileDataWriterTest, RewritingItsOwnTextGivesTheSameBytes) {
    // Values that a rewrite could easily alter: an escaped non-ASCII letter, escaped quotes, the
    // fraction 0.1, and a nested object with a null. The string is raw, so the JSON parser decodes
    // the escapes, not the compiler.
    const Json doc = TileDataWriter::WithFaces(
        Json::parse(R"({"type": "T", "tile": "Tiles/\u00c9cume \"quoted\"", "weight": 0.1, "rotations": "Two",
                        "constraints90": ["c/A.json"], "note": {"nested": [1, 2.5, null, true]}})"),
        NumberedFaces());
    const std::string once = TileDataWriter::Format(doc);
    // The second pass takes the same route as a rebake: parse the written text, set the same faces
    // over the existing ones, and format again.
    const std::string twice = TileDataWriter::Format(TileDataWriter::WithFaces(Json::parse(once), NumberedFaces()));
    EXPECT_EQ(twice, once);
    // Equal bytes alone would also hold if the first write had dropped or rounded something, so
    // the parsed text is compared with the source document too.
    EXPECT_EQ(Json::parse(once), doc);
}

TEST(TileDataWriterTest, OnlyWellFormedGridsAreWrittenAsGrids) {
    struct Case {
        const char* value;
        bool grid;
    };
    const std::vector<Case> cases = {
        {R"({"size": 2, "data": [1, 2, 3, 4]})", true},
        {R"({"size": 2, "data": [1, 2, 3]})", false},        // too few entries
        {R"({"size": 0, "data": []})", false},               // no grid at all
        {R"({"size": 1, "data": [1.5]})", false},            // not a colour index
        {R"({"size": 1, "data": [1], "extra": 0})", false},  // more than a grid
        {R"([1, 2, 3, 4])", false},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.value);
        EXPECT_EQ(TileFaces::ReadGrid(value).has_value(), c.grid) << c.value;
        Json doc = Json::object();
        // The value is stored under a face name even when it is no grid, so the layout has to
        // follow from the shape of the value and not from the key.
        doc["back"] = value;
        const std::string text = TileDataWriter::Format(doc);
        // The text opens with a brace and a newline, so the search starts at index 2, and it ends
        // with newline, brace, newline. The next newline must then be the third character from the
        // end. For [1, 2, 3, 4] the text is 27 characters long and that newline is at 24.
        if (!c.grid) {
            EXPECT_EQ(text.find('\n', 2), text.size() - 3) << "one line: " << text;
        }
        // A malformed grid is still authored data: it loses the layered layout but none of its
        // content.
        EXPECT_EQ(Json::parse(text), doc) << c.value;
    }
}

}  // namespace
