// Level content that the generator cannot use is refused where it is read, with one error that
// names the file and the field (tests/fixtures/Locations/Bad); values set in code fail the
// generation with an error naming the object before anything changes.
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "game/Locations/LocationTestSupport.h"

namespace VoltrikTest {
namespace {

// Feeds unusable level content to the loader and unusable settings to the generator, then compares
// the error texts. LoadError turns a load into a string, so the table test handles refused and
// accepted files in one loop, while the later tests catch InvalidOperation from GenerateNow. The
// fixture sets the content root for the whole process, and the relative paths in the tests depend
// on it. Failures are matched as a part of the message, so a case may give just the piece that
// matters to it.
class LocationContentErrorsTest : public LocationTest {
protected:
    void SetUp() override {
        LocationTest::SetUp();
        engine::ContentLoader::ClearCaches();
        engine::Content::SetRoot(std::string(VOLTRIK_TEST_FIXTURES) + "/Locations/Bad");
    }
};

// Only ContentError becomes text; another exception type escapes and fails the calling test.
std::string LoadError(const std::string& path) {
    try {
        // Prefabs are loaded by name, without folder or extension: 8 characters are cut for
        // "prefabs/" and 5 for ".json", so "prefabs/Tiles/ZeroSize.json" becomes "Tiles/ZeroSize".
        // A prefab path must therefore end in ".json".
        if (path.rfind("prefabs/", 0) == 0)
            engine::ContentLoader::LoadPrefab(path.substr(8, path.size() - 8 - 5));
        else
            engine::ContentLoader::LoadAsset(path);
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST_F(LocationContentErrorsTest, BadValuesAreOneErrorNamingTheFileAndTheField) {
    struct Case {
        const char* path;
        const char* error;  // empty: loads
    };
    // Grid size has two limits, one for each component and one for the product. (1000, 1000, 2)
    // passes the first and fails the second with 2,000,000 cells. (100000, 100000, 100000) comes
    // to 10^15 cells, more than a 32-bit int holds, and must still be reported as too many.
    const Case cases[] = {
        {"prefabs/Tiles/ZeroDimension.json",
         "data/prefabs/Tiles/ZeroDimension.json: ZeroDimension > Voltrik.Locations.VoxelTile, field \"tileDimension\": "
         "expected a number from 1 to 256, found 0"},
        {"prefabs/Tiles/HugeDimension.json", "field \"tileDimension\": expected a number from 1 to 256, found 100000"},
        {"prefabs/Tiles/ZeroSize.json", "field \"tileSize\": expected a number above 0, found 0"},
        {"tiles/NegativeWeight.json",
         "data/tiles/NegativeWeight.json: Voltrik.Locations.VoxelTileData, field \"weight\": expected a number of at least "
         "0, found -0.25"},
        {"tilesets/NullSample.json",
         "data/tilesets/NullSample.json: Voltrik.Locations.TileSet, field \"samples[1]\": null: name a tile data file"},
        {"constraints/Far.json",
         "data/constraints/Far.json: Voltrik.Locations.Constraints.AllowInRange, field \"max\": expected a number from "
         "-1e+06 to 1e+06, found 2000000"},
        {"constraints/Huge.json", "data/constraints/Huge.json: Voltrik.Locations.Constraints.AllowInRange, field \"min\""},
        {"prefabs/Generators/ZeroGrid.json",
         "data/prefabs/Generators/ZeroGrid.json: ZeroGrid > Voltrik.Locations.LocationGeneratorWfc, field \"locationSize\": "
         "expected a number from 1 to 1e+06, found 0"},
        {"prefabs/Generators/HugeGrid.json",
         "field \"locationSize\": (100000, 100000, 100000) is more than 1000000 cells, the most a grid holds"},
        {"prefabs/Generators/BigGrid.json", "field \"locationSize\": (1000, 1000, 2) is more than 1000000 cells"},
        {"prefabs/Generators/NarrowLevel.json",
         "NarrowLevel > Voltrik.Locations.Level1Generator, field \"locationSize\": (2, 10, 10): the grid needs at least 3 "
         "cells along x and z"},
        {"prefabs/Generators/SecondsBudget.json",
         "SecondsBudget > Voltrik.Locations.LocationGeneratorWfc, field \"cellsPerFrame\": expected a whole number"},
        {"prefabs/Generators/NegativeBudget.json",
         "NegativeBudget > Voltrik.Locations.LocationGeneratorWfc, field \"cellsPerFrame\": expected a number of at least 0, "
         "found -1"},
        {"prefabs/Generators/Fine.json", ""},
        {"tiles/NoTop.json", ""},
    };
    for (const Case& c : cases) {
        // Each case reads its file afresh, so nothing kept from an earlier case can decide its
        // result.
        engine::ContentLoader::ClearCaches();
        const std::string error = LoadError(c.path);
        // A case without an error text needs an exact comparison, because searching for an empty
        // string succeeds in any message.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "(loaded)") << c.path;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << "\n  got: " << error;
        }
    }
}

// The table above shows that NoTop.json loads without error. The missing face is found only when a
// generation uses the tile, even in a grid one layer high where nothing stands on top.
TEST_F(LocationContentErrorsTest, ATileWithoutAFaceFailsTheGenerationNamingItsFileAndFace) {
    auto set = engine::ContentLoader::LoadAsset<Loc::TileSet>("tilesets/Holed.json");
    auto* generator = MakeGenerator(set, {3, 1, 3});
    try {
        generator->GenerateNow();
        FAIL() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("data/tiles/NoTop.json: field \"top\": NoTop has no top face"), std::string::npos)
            << e.what();
    }
}

TEST_F(LocationContentErrorsTest, AGridSizeSetInCodeFailsBeforeAnythingChanges) {
    auto stone = UniformTile("Stone", 1);
    auto set = MakeSet({stone});
    auto* generator = MakeGenerator(set, {2, 1, 2});
    generator->GenerateNow();
    ASSERT_EQ(generator->Tiles().size(), 4u);
    // The last size multiplies to 2^33, which would wrap to 0 in 32-bit arithmetic, so it must be
    // refused without relying on an int product.
    for (const glm::ivec3 size : {glm::ivec3(0, 1, 2), glm::ivec3(2, -1, 2), glm::ivec3(65536, 65536, 2)}) {
        generator->locationSize = size;
        try {
            generator->GenerateNow();
            // ADD_FAILURE does not leave the test as FAIL would, so the remaining sizes are still
            // tried.
            ADD_FAILURE() << "expected InvalidOperation";
        } catch (const engine::InvalidOperation& e) {
            // The text stops at the opening bracket so that it fits all three sizes.
            EXPECT_NE(std::string(e.what()).find("[Generator][Voltrik.Locations.LocationGeneratorWfc] locationSize ("),
                      std::string::npos)
                << e.what();
        }
        // The size is checked before the old tiles are removed; the other order would leave the
        // level empty after a refused call.
        EXPECT_EQ(generator->Tiles().size(), 4u) << "the tiles of the last generation stay";
    }
    // The first level draws its start and exit away from the border.
    auto* level = MakeGenerator<Loc::Level1Generator>(set, {2, 1, 5});
    // Both tiles are set so that the narrow grid is the only thing to refuse. Draws run from 1 to
    // length - 2: a length of 2 leaves no value, a length of 3 leaves just 1. Here x is too short,
    // while z = 5 and y = 1 are accepted.
    level->startTile = engine::AssetRef<VoxelTileData>(stone);
    level->exitTile = level->startTile;
    try {
        level->GenerateNow();
        ADD_FAILURE() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("[Voltrik.Locations.Level1Generator] locationSize (2, 1, 5): the grid needs "
                                             "at least 3 cells along x and z"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace VoltrikTest
