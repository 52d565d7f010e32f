/*
 * Parses the voltrik-level command line and either prints one generated level or collects figures
 * over many seeds. Parse turns the arguments into Options and rejects combinations that make no
 * sense together; Run fills what was not given from LevelDefaults and hands the settings to one
 * LevelRunner. A single level is generated through real frames, while Stats uses the mode without
 * frame waits, so that its times measure the generation alone. Failures travel as ToolError
 * exceptions out of Parse and the callback given to RunTool.
 */
#include "voltrik-level/LevelTool.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/CommandLine.h"
#include "common/RunTool.h"
#include "common/ToolError.h"
#include "common/ToolSession.h"
#include "voltrik-level/LevelDefaults.h"
#include "voltrik-level/LevelPicture.h"
#include "voltrik-level/LevelRunner.h"

namespace Voltrik::Tools {

// The limits and defaults in this text are set elsewhere: the ranges in Parse, seed 1 in Run, the
// tiles and size in LevelDefaults. Change them together.
const char* const LevelTool::Usage =
    "Usage: voltrik-level [options]\n"
    "\n"
    "Generates one level headless with the game's own generator, through frames of the real main\n"
    "loop, and prints \"x y z NAME\" for every cell (y outermost, then z, then x; NAME is the\n"
    "variant standing there, \"-\" for an empty cell), then \"start x y z\" and \"exit x y z\" (level1),\n"
    "\"startPosition X Y Z\", \"pops N\" (cells popped by all propagations) and \"holes N\".\n"
    "\n"
    "  --tileset PATH     tile set (default: the Level-1 scene's, else tilesets/Level1.json)\n"
    "  --start PATH       tile data of the start tile (default: the Level-1 scene's, else\n"
    "                     tiles/Start.json)\n"
    "  --exit PATH        tile data of the exit tile (default: the Level-1 scene's, else\n"
    "                     tiles/Exit.json)\n"
    "  --size X,Y,Z       cells along x, y and z, 1 to 100 each (default: the Level-1 scene's,\n"
    "                     else 10,10,10)\n"
    "  --seed N           seed of the shared random generator (default 1)\n"
    "  --generator NAME   level1 (plants the start and exit tiles; default) or wfc\n"
    "  --stats N          generate seeds 1 to N instead and print the holes of each run, the\n"
    "                     runs with holes and the generation time (total, mean and max ms,\n"
    "                     without frame waits)\n"
    "  --png PATH         also write a top-down picture of the level: per column the highest\n"
    "                     tile, one colour per tile, brighter when higher; start white, exit black\n"
    "  --data DIR         read all content from DIR instead of the built-in data folder\n"
    "  --help             show this text\n"
    "\n"
    "The paths of --tileset, --start and --exit are relative to the data folder. Example:\n"
    "  voltrik-level --seed 7 --png level7.png\n";

namespace {

// The optional members record whether an option was given at all. Run needs that to fall back to
// the scene's defaults, and Parse needs it to reject conflicts such as --stats with an explicit
// --seed 1. For stats, 0 means off, and for png an empty string does.
struct Options {
    std::string data;
    std::optional<std::string> tileSet, startTile, exitTile;
    std::optional<glm::ivec3> size;
    std::optional<std::uint64_t> seed;
    LevelRunner::Generator generator = LevelRunner::Generator::Level1;
    int stats = 0;
    std::string png;
};

// Options are read from left to right, and a repeated one overwrites the earlier value. The checks
// on combinations wait until the loop is done, so the order of the arguments doesn't matter.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    CommandLine line(args);
    while (!line.Done()) {
        const std::string arg = line.Next();
        if (arg == "--tileset") {
            o.tileSet = line.NameOf(arg, "a file path");
        } else if (arg == "--start") {
            o.startTile = line.NameOf(arg, "a file path");
        } else if (arg == "--exit") {
            o.exitTile = line.NameOf(arg, "a file path");
        } else if (arg == "--size") {
            o.size = CommandLine::ParseSize(arg, line.ValueOf(arg), 1, 100);
        } else if (arg == "--seed") {
            // Negative seeds are refused, so the cast to unsigned keeps the number as typed.
            o.seed = static_cast<std::uint64_t>(CommandLine::ParseInteger(arg, line.ValueOf(arg), 0, INT64_MAX));
        } else if (arg == "--generator") {
            const std::string name = line.ValueOf(arg);
            if (name == "level1") o.generator = LevelRunner::Generator::Level1;
            else if (name == "wfc") o.generator = LevelRunner::Generator::Wfc;
            else throw ToolError("unknown generator \"" + name + "\"; use level1 or wfc");
        } else if (arg == "--stats") {
            // The lower limit of 1 keeps 0 free to mean "no statistics" and keeps the mean in
            // Stats from dividing by zero.
            o.stats = static_cast<int>(CommandLine::ParseInteger(arg, line.ValueOf(arg), 1, 1'000'000));
        } else if (arg == "--png") {
            o.png = line.NameOf(arg, "a file path");
        } else if (arg == "--data") {
            o.data = line.NameOf(arg, "a folder");
        } else {
            throw ToolError("unknown option \"" + arg + "\"");
        }
    }
    // The plain generator has no start or exit tile to set, so these options would otherwise be
    // ignored without a word.
    if (o.generator == LevelRunner::Generator::Wfc && (o.startTile || o.exitTile))
        throw ToolError("--start and --exit are for --generator level1");
    if (o.stats > 0 && o.seed) throw ToolError("--stats runs seeds 1 to N; leave out --seed");
    if (o.stats > 0 && !o.png.empty()) throw ToolError("--png draws one level; leave it out with --stats");
    // Height is not limited here: 3,1,3 passes, while 2,5,3 is refused for its x.
    if (o.generator == LevelRunner::Generator::Level1 && o.size && (o.size->x < 3 || o.size->z < 3))
        throw ToolError("--size: the level1 generator needs at least 3 cells along x and z");
    return o;
}

std::string Milliseconds(double ms) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", ms);
    return buffer;
}

// Reuses one runner for seeds 1 to `runs` and prints a line as each run ends, so the results so
// far are already out if a later seed throws. A run with holes is counted once, however many it
// has. LastMilliseconds belongs to the latest Run, so it must be read before the next one.
int Stats(LevelRunner& runner, int runs, std::ostream& out) {
    int withHoles = 0;
    double total = 0.0, longest = 0.0;
    for (int seed = 1; seed <= runs; ++seed) {
        const LevelReport report = runner.Run(static_cast<std::uint64_t>(seed), LevelRunner::Mode::Now);
        out << "seed " << seed << ": holes " << report.holes << "\n";
        if (report.holes > 0) ++withHoles;
        total += runner.LastMilliseconds();
        longest = std::max(longest, runner.LastMilliseconds());
    }
    out << "runs with holes: " << withHoles << " of " << runs << "\n";
    out << "generation ms: total " << Milliseconds(total) << ", mean " << Milliseconds(total / runs) << ", max "
        << Milliseconds(longest) << "\n";
    return 0;
}

}  // namespace

int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunTool("voltrik-level", Usage, args, out, err, Parse, [&out](ToolSession& session, const Options& options) {
        // Read inside the callback, because the defaults come from the content root in use.
        const LevelDefaults defaults = LevelDefaults::Read();
        LevelRunner::Settings settings;
        settings.generator = options.generator;
        settings.tileSet = options.tileSet.value_or(defaults.tileSet);
        // Filled for the wfc generator too, where LevelRunner neither loads nor uses the start and
        // exit tiles.
        settings.startTile = options.startTile.value_or(defaults.startTile);
        settings.exitTile = options.exitTile.value_or(defaults.exitTile);
        settings.size = options.size.value_or(defaults.size);
        LevelRunner runner(session, settings);
        if (options.stats > 0) return Stats(runner, options.stats, out);

        const LevelReport report = runner.Run(options.seed.value_or(1), LevelRunner::Mode::Frames);
        // The picture is written before the text, so when it can't be saved the error comes
        // without a report on `out`.
        if (!options.png.empty()) LevelPicture::Draw(report).WritePng(options.png);
        out << report.Text();
        return 0;
    });
}

}  // namespace Voltrik::Tools
