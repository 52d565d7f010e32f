/*
 * Turns the command line into one of two jobs and their results into printed lines and an exit
 * code. Run hands Parse and a callback to RunTool; the callback gets the session and the parsed
 * options and picks Bake or Check. Bad arguments are thrown as ToolError from Parse, while content
 * problems come back as exit code 1. Bake carries on past a tile that fails, so one run reports
 * them all.
 */
#include "voltrik-tiles/TilesTool.h"

#include "common/CommandLine.h"
#include "common/RunTool.h"
#include "common/ToolError.h"
#include "common/ToolSession.h"
#include "engine/core/Content.h"
#include "voltrik-tiles/TileBaker.h"
#include "voltrik-tiles/TileChecker.h"

namespace Voltrik::Tools {

const char* const TilesTool::Usage =
    "Usage: voltrik-tiles bake [--data DIR] [NAME...]\n"
    "       voltrik-tiles check [--data DIR]\n"
    "\n"
    "  bake         sample the template of each tile data file data/tiles/NAME.json (all of them\n"
    "               when no NAME is given) and write its six face grids into the file, keeping\n"
    "               every other field; prints \"baked NAME (N faces)\" with the number of faces\n"
    "               that changed, or \"unchanged NAME\"; a template that fails while it starts\n"
    "               (a voxel model that does not read) is an error and nothing is written\n"
    "  check        print one line per problem and fail when a tile's faces differ from a fresh\n"
    "               sample of its template, a face is missing or not tileDimension x\n"
    "               tileDimension, a template, constraint or tile set sample does not load (a\n"
    "               negative weight, a null sample), a tile set is empty or its tiles differ in\n"
    "               tileDimension or tileSize, or a range constraint's box is empty on every\n"
    "               grid; else print \"ok: N tiles, M tile sets\"\n"
    "  --data DIR   read (and bake into) all content in DIR instead of the built-in data folder\n"
    "  --help       show this text\n";

namespace {

struct Options {
    std::string command;
    std::string data;
    std::vector<std::string> names;
};

// Options may stand before or after the command: "--data D bake Grass" and "bake --data D Grass"
// give the same result. The first plain word is the command and later ones are tile names, so
// "bake check" bakes a tile called check.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    CommandLine line(args);
    while (!line.Done()) {
        const std::string arg = line.Next();
        if (arg == "--data") {
            // The value is taken from the line here, so the folder is never mistaken for a command
            // or a tile name.
            o.data = line.NameOf(arg, "a folder");
        } else if (arg.rfind("--", 0) == 0) {
            throw ToolError("unknown option \"" + arg + "\"");
        } else if (o.command.empty()) {
            if (arg != "bake" && arg != "check") throw ToolError("unknown command \"" + arg + "\"; use bake or check");
            o.command = arg;
        } else if (o.command == "bake") {
            o.names.push_back(arg);
        } else {
            throw ToolError("check takes no tile names, not \"" + arg + "\"");
        }
    }
    if (o.command.empty()) throw ToolError("give a command: bake or check");
    return o;
}

// Every name is resolved before the first bake, so a mistyped one throws while all files are still
// untouched.
int Bake(ToolSession& session, const Options& o, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    for (const std::string& name : o.names) {
        const std::string path = TileBaker::PathOf(name);
        if (!engine::Content::Exists(path))
            throw ToolError("no tile data " + engine::Content::DisplayPath(path) + " for \"" + name + "\"");
        paths.push_back(path);
    }
    // Tests the names given, not the paths found. A folder without tile files therefore bakes
    // nothing and returns 0.
    if (o.names.empty()) paths = TileChecker::ListJson("tiles");
    int code = 0;
    for (const std::string& path : paths) {
        try {
            const TileBaker::Outcome baked = TileBaker::Bake(session, path);
            // Decided by whether the file was written, not by the face count; a write that changed
            // no face would read "(0 faces)".
            if (!baked.written)
                out << "unchanged " << baked.name << "\n";
            else
                out << "baked " << baked.name << " (" << baked.changedFaces
                    << (baked.changedFaces == 1 ? " face)" : " faces)") << "\n";
        } catch (const ToolError& e) {
            // Only ToolError is tied to a single tile; any other exception ends the whole run. The
            // exit code stays 1 even when later tiles succeed.
            err << "voltrik-tiles: " << e.what() << "\n";
            code = 1;
        }
    }
    return code;
}

// Problems are the report itself, so they go to out rather than to an error stream, followed by a
// total such as "failed: 1 problem". The tile and tile set counts are printed only when nothing
// was found.
int Check(ToolSession& session, std::ostream& out) {
    const TileChecker::Result result = TileChecker::Check(session);
    for (const std::string& problem : result.problems) out << problem << "\n";
    if (!result.problems.empty()) {
        out << "failed: " << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
            << "\n";
        return 1;
    }
    out << "ok: " << result.tiles << (result.tiles == 1 ? " tile, " : " tiles, ") << result.tileSets
        << (result.tileSets == 1 ? " tile set" : " tile sets") << "\n";
    return 0;
}

}  // namespace

int TilesTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunTool("voltrik-tiles", Usage, args, out, err, Parse, [&out, &err](ToolSession& session, const Options& options) {
        // Parse admits no command besides bake and check, so anything that is not bake is check.
        return options.command == "bake" ? Bake(session, options, out, err) : Check(session, out);
    });
}

}  // namespace Voltrik::Tools
