#pragma once
// RunTool: the frame every designer tool's Run() shares. "--help" (or "-h") anywhere prints
// `usage` and returns 0; a ToolError from `parse(args)` prints "NAME: message (see NAME --help)"
// and returns 2; otherwise `body(session, options)` runs in a ToolSession on options.data and its
// code is returned, any exception it throws printed as "NAME: message" with code 1.
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "common/ToolError.h"
#include "common/ToolSession.h"

namespace Voltrik::Tools {

template <class Parse, class Body>
int RunTool(const char* name, const char* usage, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err, Parse parse, Body body) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            out << usage;
            return 0;
        }
    decltype(parse(args)) options;
    try {
        options = parse(args);
    } catch (const ToolError& e) {
        err << name << ": " << e.what() << " (see " << name << " --help)\n";
        return 2;
    }
    try {
        ToolSession session(options.data);
        return body(session, options);
    } catch (const std::exception& e) {
        err << name << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace Voltrik::Tools
