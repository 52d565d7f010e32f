// The top-down level picture of voltrik-level: the highest tile of each column, its start and
// exit marks, and a PNG that reads back at the expected size.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/ToolError.h"
#include "support/PngImage.h"
#include "tools/ToolTestSupport.h"
#include "voltrik-level/LevelTool.h"
#include "voltrik-level/LevelPicture.h"
#include "voltrik-level/LevelReport.h"

namespace {

using Voltrik::Tools::LevelPicture;
using Voltrik::Tools::LevelReport;
using Pixel = std::array<int, 3>;

constexpr int Cell = LevelPicture::CellPixels;

// A 3 x 2 x 2 level: column (0, 0) holds A below B, (1, 0) only A, (2, 0) A turned, (0, 1) is
// empty, (1, 1) B on the bottom, (2, 1) B on top.
LevelReport SmallLevel() {
    LevelReport r;
    r.size = {3, 2, 2};
    r.cells.assign(12, "");
    auto set = [&r](int x, int y, int z, const char* name) { r.cells[r.IndexOf(x, y, z)] = name; };
    set(0, 0, 0, "A");
    set(0, 1, 0, "B");
    set(1, 0, 0, "A");
    set(2, 0, 0, "A-90");
    set(1, 0, 1, "B");
    set(2, 1, 1, "B");
    r.start = glm::ivec3(1, 0, 0);
    // The exit is on the bottom layer of column (2, 1), below the B on top, so its mark has to
    // show although a higher tile covers that cell.
    r.exit = glm::ivec3(2, 0, 1);
    return r;
}

// A pixel inside column (x, z) away from its seams and marks; picture row 0 is the +z edge.
Pixel At(const LevelPicture& p, int x, int z, int dx = 1, int dy = 1) {
    // Rows run against z: with two rows of cells, z = 0 is cell row 1 and z = 1 is cell row 0. The
    // extra 1 steps over the seam, so the default offsets read the pixel at 2, 2 within the cell.
    const int px = x * Cell + 1 + dx, py = (p.height / Cell - 1 - z) * Cell + 1 + dy;
    const std::size_t i = (static_cast<std::size_t>(py) * p.width + px) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
}

// At adds 1 to both offsets, so Cell / 2 - 1 lands on Cell / 2, where the marks are looked for.
Pixel Centre(const LevelPicture& p, int x, int z) { return At(p, x, z, Cell / 2 - 1, Cell / 2 - 1); }

// Stands for brightness in the comparisons below, where only more or less matters.
int Sum(const Pixel& c) { return c[0] + c[1] + c[2]; }

TEST(LevelPictureTest, ShowsTheHighestTileOfEachColumnBrighterWhenHigher) {
    const LevelPicture p = LevelPicture::Draw(SmallLevel());
    // The sizes are assertions because At indexes the pixels without a range check.
    ASSERT_EQ(p.width, 3 * Cell);
    ASSERT_EQ(p.height, 2 * Cell);
    ASSERT_EQ(p.rgb.size(), static_cast<std::size_t>(p.width * p.height * 3));

    EXPECT_EQ(At(p, 0, 0), At(p, 2, 1)) << "B on the top layer looks the same in every column";
    EXPECT_NE(At(p, 0, 0), At(p, 1, 0)) << "the higher B hides the A below it";
    // Both tiles are on the bottom layer, so height can't cause a difference. Column (1, 0) also
    // carries the start mark, which the sample near the corner avoids.
    EXPECT_EQ(At(p, 1, 0), At(p, 2, 0)) << "a turned variant has its tile's colour";
    // Both columns show B, one from layer 1 and one from layer 0, so height alone accounts for the
    // difference.
    EXPECT_GT(Sum(At(p, 2, 1)), Sum(At(p, 1, 1))) << "a higher tile is brighter";
    EXPECT_LT(Sum(At(p, 0, 1)), Sum(At(p, 1, 1))) << "an empty column is dark";
    EXPECT_EQ(Centre(p, 1, 0), (Pixel{255, 255, 255})) << "start";
    EXPECT_EQ(Centre(p, 2, 1), (Pixel{0, 0, 0})) << "exit";
    EXPECT_EQ(Centre(p, 0, 0), At(p, 0, 0)) << "no mark where neither stands";
}

TEST(LevelPictureTest, WritesAPngThatReadsBackAtItsSize) {
    const LevelPicture p = LevelPicture::Draw(SmallLevel());
    const std::string path = tools_test::TempPath("voltrik_level_picture_test.png");
    p.WritePng(path);
    const engine_test::PngImage image = engine_test::ReadPng(path);
    ASSERT_FALSE(image.rgb.empty()) << "unreadable PNG " << path;
    EXPECT_EQ(image.width, p.width);
    EXPECT_EQ(image.height, p.height);
    // PNG is lossless, so the bytes must match exactly, with no tolerance. This also catches a
    // picture written upside down or with its channels swapped, which the sizes would not show.
    EXPECT_TRUE(std::equal(p.rgb.begin(), p.rgb.end(), image.rgb.begin()));
    std::filesystem::remove(path);

    // A folder that does not exist makes the write fail, and the failure must arrive as a
    // ToolError.
    EXPECT_THROW(p.WritePng("/nonexistent-folder/level.png"), Voltrik::Tools::ToolError);
}

TEST(LevelPictureTest, VoltrikLevelDrawsTheLevelItPrints) {
    const std::string path = tools_test::TempPath("voltrik_level_tool_picture_test.png");
    // Clears a file left by an earlier run, so the picture read below can only come from this one.
    std::filesystem::remove(path);
    // Of the size 5,2,4 only x and z reach the picture, which is 5 cells wide and 4 high; the 2
    // layers are seen from above.
    const tools_test::ToolRun run = tools_test::Run<Voltrik::Tools::LevelTool>(
        {"--data", tools_test::Fixture("Level"), "--tileset", "tilesets/Small.json", "--start", "tiles/Start.json",
         "--exit", "tiles/Exit.json", "--size", "5,2,4", "--seed", "3", "--png", path});
    ASSERT_EQ(run.code, 0) << run.err;
    const engine_test::PngImage image = engine_test::ReadPng(path);
    ASSERT_FALSE(image.rgb.empty()) << "unreadable PNG " << path;
    const int w = image.width;
    EXPECT_EQ(w, 5 * Cell);
    EXPECT_EQ(image.height, 4 * Cell);
    // The printed start and exit cells carry their marks.
    int sx = -1, sz = -1, ex = -1, ez = -1, y = 0;
    // A line that does not fit leaves the numbers as they were. This holds for the startPosition
    // line too: "start" matches, but then a digit is needed where the P stands. A value still at
    // -1 afterwards means the line was never printed.
    for (const std::string& line : tools_test::Lines(run.out)) {
        std::sscanf(line.c_str(), "start %d %d %d", &sx, &y, &sz);
        std::sscanf(line.c_str(), "exit %d %d %d", &ex, &y, &ez);
    }
    ASSERT_GE(sx, 0);
    ASSERT_GE(ex, 0);
    // One pixel can't be both white and black, so the two checks at the end need different
    // columns.
    ASSERT_FALSE(sx == ex && sz == ez) << "pick a seed whose start and exit differ";
    auto centre = [&](int x, int z) {
        // The 4 is the level's size along z, flipped as in At: z = 0 reads pixel row 3 * Cell +
        // Cell / 2.
        const unsigned char* p = image.rgb.data() + (static_cast<std::size_t>((4 - 1 - z) * Cell + Cell / 2) * w + x * Cell + Cell / 2) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    EXPECT_EQ(centre(sx, sz), (Pixel{255, 255, 255}));
    EXPECT_EQ(centre(ex, ez), (Pixel{0, 0, 0}));
    std::filesystem::remove(path);
}

}  // namespace
