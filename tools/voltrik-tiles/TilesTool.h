#pragma once
// TilesTool: the voltrik-tiles program. Run() takes the arguments without the program name and
// writes its report to `out` and its error lines to `err`; it returns the exit code: 0 done, 1 a
// problem with the content (check found problems, a tile failed to bake), 2 bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace Voltrik::Tools {

class TilesTool {
public:
    static const char* const Usage;
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Voltrik::Tools
