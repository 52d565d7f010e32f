// voltrik-level: generates a level headless with the game's generator and prints or draws it.
// See LevelTool for the options.
#include <iostream>
#include <string>
#include <vector>

#include "voltrik-level/LevelTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Voltrik::Tools::LevelTool::Run(args, std::cout, std::cerr);
}
