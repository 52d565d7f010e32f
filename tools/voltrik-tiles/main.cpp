// voltrik-tiles: bakes the face grids of tile data from their templates and checks the tile
// content. See TilesTool for the commands.
#include <iostream>
#include <string>
#include <vector>

#include "voltrik-tiles/TilesTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Voltrik::Tools::TilesTool::Run(args, std::cout, std::cerr);
}
