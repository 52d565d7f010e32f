// voltrik-level run in-process on a small fixture tile set (tests/fixtures/tools/Level): the
// report's format, determinism, the statistics and the argument errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/ToolSession.h"
#include "tools/ToolTestSupport.h"
#include "voltrik-level/LevelRunner.h"
#include "voltrik-level/LevelTool.h"

namespace {

using tools_test::Lines;
using Voltrik::Tools::LevelRunner;
using Voltrik::Tools::LevelTool;

// Runs the tool on the fixture data with its small tile set. Tests that need other data or the
// tool's own defaults call Run directly.
tools_test::ToolRun Level(std::vector<std::string> args) {
    // The fixture's tiles: a ground layer of Grass and Tufts with Air above, so the level is flat.
    const std::vector<std::string> fixture = {"--data", tools_test::Fixture("Level"), "--tileset", "tilesets/Small.json"};
    // The fixture's options go in front, so a test that gives --data or --tileset again has its
    // value come second. The error cases below rely on the later value being the one used.
    args.insert(args.begin(), fixture.begin(), fixture.end());
    return tools_test::Run<LevelTool>(args);
}

const std::vector<std::string> Planted = {"--start", "tiles/Start.json", "--exit", "tiles/Exit.json"};

// Takes the first list by value, so a shared list such as Planted is extended in a copy and can be
// used again.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The expected position of a cell's middle in a level centred on zero, with unit cells. Cell 1 of
// 4 gives -2 + 0.5 + 1 = "-0.5000" and cell 1 of 3 gives "0.0000". Dividing by 2.0 matters for odd
// counts, where whole-number division would be off by a half.
std::string Centre(int cell, int cells) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", -cells / 2.0 + 0.5 + cell);
    return buffer;
}

TEST(LevelToolTest, PrintsEveryCellInWalkOrderThenTheStartExitAndCounters) {
    const tools_test::ToolRun run = Level(With(Planted, {"--size", "4,2,3", "--seed", "5"}));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // 24 cells, then five lines: start, exit, startPosition, pops and holes. The fixed indices 24
    // to 28 below depend on this count, so a wrong one stops the test.
    ASSERT_EQ(lines.size(), 4u * 2u * 3u + 5u) << run.out;

    const std::regex cellLine(R"((\d+) (\d+) (\d+) (\S+))");
    std::vector<std::string> names;
    std::size_t i = 0;
    for (int y = 0; y < 2; ++y)
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 4; ++x, ++i) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(lines[i], m, cellLine)) << lines[i];
                // The digits are joined without a separator, which stays unambiguous because each
                // coordinate here is a single digit.
                EXPECT_EQ(m[1].str() + m[2].str() + m[3].str(), std::to_string(x) + std::to_string(y) + std::to_string(z))
                    << "walk order: y outermost, then z, then x";
                names.push_back(m[4]);
                // The bottom layer may hold ground tiles and the two planted ones; the layer above
                // must be Air throughout.
                const std::set<std::string> allowed = y == 0 ? std::set<std::string>{"Grass", "Tuft", "Tuft-90", "Start", "Exit"}
                                                             : std::set<std::string>{"Air"};
                EXPECT_TRUE(allowed.count(m[4])) << lines[i];
            }

    std::smatch start, exit;
    // In a level of 4 by 3 cells the patterns admit only x = 1 or 2 and z = 1, which are the cells
    // not on the border.
    ASSERT_TRUE(std::regex_match(lines[24], start, std::regex(R"(start ([12]) 0 (1))"))) << lines[24];
    ASSERT_TRUE(std::regex_match(lines[25], exit, std::regex(R"(exit ([12]) 0 (1))"))) << lines[25];
    const int sx = std::stoi(start[1]), sz = std::stoi(start[2]);
    const int ex = std::stoi(exit[1]), ez = std::stoi(exit[2]);
    // Both planted tiles have y = 0, and the walk order puts that layer first, so z * 4 + x is
    // already the index into names.
    EXPECT_EQ(names[static_cast<std::size_t>(ez * 4 + ex)], "Exit");
    // Start and exit may fall on the same cell. The exit tile then holds it, as checked just
    // above, and there is no Start to look for.
    if (sx != ex || sz != ez) {
        EXPECT_EQ(names[static_cast<std::size_t>(sz * 4 + sx)], "Start");
    }
    // The middle value is the height of layer 0 of 2: -1 + 0.5 = -0.5.
    EXPECT_EQ(lines[26], "startPosition " + Centre(sx, 4) + " -0.5000 " + Centre(sz, 3));
    // The number of pops depends on the run, so only its form is fixed: a whole number above zero.
    EXPECT_TRUE(std::regex_match(lines[27], std::regex(R"(pops [1-9]\d*)"))) << lines[27];
    EXPECT_EQ(lines[28], "holes 0");
}

TEST(LevelToolTest, TheSameSeedGivesTheSameLevelAndOtherSeedsDiffer) {
    const std::vector<std::string> args = With(Planted, {"--size", "5,2,5"});
    const tools_test::ToolRun first = Level(With(args, {"--seed", "11"}));
    ASSERT_EQ(first.code, 0) << first.err;
    // Compares the complete output, so the counters must repeat along with the cells.
    EXPECT_EQ(Level(With(args, {"--seed", "11"})).out, first.out);

    std::set<std::string> levels;
    for (const char* seed : {"1", "2", "3", "4"}) levels.insert(Level(With(args, {"--seed", seed})).out);
    // Two seeds may happen to give equal levels, so the test asks for at least two different
    // outputs among the four and not for four.
    EXPECT_GT(levels.size(), 1u) << "every seed gave the same level";
    EXPECT_EQ(Level(args).out, Level(With(args, {"--seed", "1"})).out) << "the default seed is 1";
}

// Runs each seed once in each mode and compares the full reports. The runner is kept across seeds
// and modes, and the session across both generators, so the reports must also agree after earlier
// runs.
TEST(LevelToolTest, FramesThroughTheMainLoopAndTheImmediatePathAgree) {
    Voltrik::Tools::ToolSession session(tools_test::Fixture("Level"));
    for (LevelRunner::Generator generator : {LevelRunner::Generator::Level1, LevelRunner::Generator::Wfc}) {
        LevelRunner::Settings settings;
        settings.generator = generator;
        settings.tileSet = "tilesets/Small.json";
        settings.startTile = "tiles/Start.json";
        settings.exitTile = "tiles/Exit.json";
        settings.size = {4, 3, 4};
        LevelRunner runner(session, settings);
        for (std::uint64_t seed : {1u, 9u}) {
            const std::string frames = runner.Run(seed, LevelRunner::Mode::Frames).Text();
            EXPECT_EQ(runner.Run(seed, LevelRunner::Mode::Now).Text(), frames) << "seed " << seed;
        }
    }
}

TEST(LevelToolTest, DefaultsComeFromTheLevelScenesGenerator) {
    // scenes/Level-1.json instantiates prefabs/Level/Generator.json and sets its size to 3 x 2 x 4.
    const tools_test::ToolRun run = tools_test::Run<LevelTool>({"--data", tools_test::Fixture("Level"), "--seed", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u * 2u * 4u + 5u) << run.out;
    // The last of the 24 cells: 1 * 4 * 3 + 3 * 3 + 2 = 23. It confirms the size on all three
    // axes, where the line count alone would also fit 4 x 2 x 3.
    EXPECT_EQ(lines[23], "2 1 3 Air");
    // With 3 cells along x and 4 along z, the cells off the border are x = 1 and z = 1 or 2.
    EXPECT_TRUE(std::regex_match(lines[24], std::regex(R"(start 1 0 [12])"))) << lines[24];
}

TEST(LevelToolTest, ThePlainGeneratorPlantsNothing) {
    const tools_test::ToolRun run = Level({"--generator", "wfc", "--size", "2,3,2", "--seed", "4"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // 2 x 3 x 2 cells and three closing lines; the start and exit lines are left out, so
    // startPosition follows the cells at once.
    ASSERT_EQ(lines.size(), 12u + 3u) << run.out;
    EXPECT_EQ(lines[12], "startPosition 0.0000 0.0000 0.0000");
    EXPECT_EQ(lines[12 + 2], "holes 0");
    // The space after the word matters: without it the search would hit the startPosition line,
    // which is still printed.
    EXPECT_EQ(run.out.find("start "), std::string::npos);
}

TEST(LevelToolTest, EmptyCellsPrintAsADashAndCountAsHoles) {
    // Odd matches no tile, so its neighbours lose every candidate. (Seeds 1 and 2 plant it and the
    // exit in different cells; a shared cell would hold the exit.)
    const tools_test::ToolRun run = Level({"--start", "tiles/Odd.json", "--exit", "tiles/Exit.json", "--size", "6,2,6"});
    ASSERT_EQ(run.code, 0) << run.err;
    int dashes = 0;
    for (const std::string& line : Lines(run.out))
        if (line.size() > 2 && line.compare(line.size() - 2, 2, " -") == 0) ++dashes;
    // Without this check a level with no holes would pass, since zero dashes agree with "holes 0".
    EXPECT_GT(dashes, 0);
    // The line ends on both sides make the number match as a whole; a count of 1 would otherwise
    // be found at the start of "holes 12".
    EXPECT_NE(run.out.find("\nholes " + std::to_string(dashes) + "\n"), std::string::npos) << run.out;
}

TEST(LevelToolTest, StatsPrintsHolesPerSeedRunsWithHolesAndTimes) {
    const tools_test::ToolRun clean = Level(With(Planted, {"--size", "4,2,4", "--stats", "3"}));
    ASSERT_EQ(clean.code, 0) << clean.err;
    const std::vector<std::string> lines = Lines(clean.out);
    // Three seeds, the summary and the times make five lines, so statistics print no cells.
    ASSERT_EQ(lines.size(), 5u) << clean.out;
    EXPECT_EQ(lines[0], "seed 1: holes 0");
    EXPECT_EQ(lines[1], "seed 2: holes 0");
    EXPECT_EQ(lines[2], "seed 3: holes 0");
    EXPECT_EQ(lines[3], "runs with holes: 0 of 3");
    // Times differ from run to run, so only their form is checked, with two decimals each.
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(generation ms: total \d+\.\d\d, mean \d+\.\d\d, max \d+\.\d\d)")))
        << lines[4];

    const tools_test::ToolRun holes = Level({"--start", "tiles/Odd.json", "--exit", "tiles/Exit.json", "--size", "6,2,6",
                                             "--stats", "2"});
    ASSERT_EQ(holes.code, 0) << holes.err;
    // Both seeds must report at least one hole, which is what makes the summary below 2 of 2.
    EXPECT_TRUE(std::regex_search(holes.out, std::regex(R"(^seed 1: holes [1-9]\d*\nseed 2: holes [1-9]\d*\n)")))
        << holes.out;
    EXPECT_NE(holes.out.find("runs with holes: 2 of 2\n"), std::string::npos) << holes.out;
}

// Checks a failing call from all sides: the exit code, a single line of error text with the tool's
// name in front, and nothing on the normal output.
TEST(LevelToolTest, BadArgumentsAndContentAreOneErrorLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* error;
    };
    // Code 2 goes with arguments that are wrong in themselves, code 1 with files and folders that
    // can't be used. An error may be just the start of the message, as with "--seed must be from 0
    // to", which leaves the limit open. The last case has valid arguments and a valid level and
    // fails only when the picture is written.
    const std::vector<Case> cases = {
        {{"--colour"}, 2, "unknown option \"--colour\""},
        {{"level.png"}, 2, "unknown option \"level.png\""},
        {{"--seed"}, 2, "--seed needs a value"},
        {{"--seed", "abc"}, 2, "--seed needs a whole number, not \"abc\""},
        {{"--seed", "-1"}, 2, "--seed must be from 0 to"},
        {{"--size", "4,x,4"}, 2, "--size expects X,Y,Z (three whole numbers), not \"4,x,4\""},
        {{"--size", "4,4"}, 2, "--size expects X,Y,Z (three whole numbers), not \"4,4\""},
        {{"--size", "4,4,4,4"}, 2, "--size expects X,Y,Z"},
        {{"--size", "0,4,4"}, 2, "--size sizes must be from 1 to 100"},
        {{"--size", "2,4,4"}, 2, "--size: the level1 generator needs at least 3 cells along x and z"},
        {{"--generator", "bsp"}, 2, "unknown generator \"bsp\"; use level1 or wfc"},
        {{"--generator", "wfc", "--start", "tiles/Start.json"}, 2, "--start and --exit are for --generator level1"},
        {{"--stats", "0"}, 2, "--stats must be from 1 to 1000000"},
        {{"--stats", "3", "--seed", "2"}, 2, "--stats runs seeds 1 to N; leave out --seed"},
        {{"--stats", "3", "--png", "a.png"}, 2, "--png draws one level; leave it out with --stats"},
        {{"--data", ""}, 2, "--data needs a folder, not an empty text"},
        {{"--tileset", ""}, 2, "--tileset needs a file path, not an empty text"},
        {{"--tileset", "tilesets/Gone.json"}, 1, "--tileset: no file data/tilesets/Gone.json"},
        {{"--tileset", "tilesets/Broken.json"}, 1, "--tileset: data/tilesets/Broken.json: "},
        {{"--tileset", "../Small.json"}, 1, "--tileset: data/../Small.json: not a path inside the data folder"},
        {{"--start", "tiles/Gone.json", "--exit", "tiles/Exit.json"}, 1, "--start: no file data/tiles/Gone.json"},
        {{"--start", "tiles/Start.json", "--exit", "tilesets/Small.json"}, 1, "--exit: data/tilesets/Small.json: is a"},
        {{"--start", "tiles/Start.json", "--exit", "tiles/Exit.json", "--size", "3,1,3", "--png", "/no/such/dir/l.png"},
         1,
         "can't write the picture /no/such/dir/l.png"},
    };
    for (const Case& c : cases) {
        const tools_test::ToolRun run = Level(c.args);
        EXPECT_EQ(run.code, c.code) << c.error << "\n" << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(std::string("voltrik-level: ") + c.error), std::string::npos) << run.err;
        // For the case with the unwritable picture this means the level's text must not be printed
        // before the picture has been saved.
        EXPECT_EQ(run.out, "") << c.error;
    }
    // With a missing data folder the whole error text is compared, line end included, which the
    // table's search does not do.
    const tools_test::ToolRun noData = tools_test::Run<LevelTool>({"--data", "/no/such/folder"});
    EXPECT_EQ(noData.code, 1);
    EXPECT_EQ(noData.err, "voltrik-level: --data: no folder \"/no/such/folder\"\n");
    // Help belongs on the normal output, unlike the errors above.
    EXPECT_NE(tools_test::Run<LevelTool>({"--help"}).out.find("Usage: voltrik-level [options]"), std::string::npos);
}

}  // namespace
