#pragma once
// LevelTool: the voltrik-level program. Run() takes the arguments without the program name, writes
// its report to `out` and one error line to `err`, and returns the exit code: 0 done, 1 the
// content or the generation failed, 2 bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace Voltrik::Tools {

class LevelTool {
public:
    static const char* const Usage;
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Voltrik::Tools
