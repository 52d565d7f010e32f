/*
 * Turns a report into its printed text and maps cells to their place in the flat cell list. Text
 * visits cells in the same y, z, x order that IndexOf encodes, so the two must change together.
 */
#include "voltrik-level/LevelReport.h"

#include <cstdio>

namespace Voltrik::Tools {

namespace {
std::string Cell(const glm::ivec3& c) {
    return std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z);
}

std::string Decimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    // "-0.0000" and "0.0000" are the same place; print one of them.
    if (std::string(buffer) == "-0.0000") return "0.0000";
    return buffer;
}
}  // namespace

// x varies fastest, then z, then y. In a 10 x 10 x 10 grid, cell (3, 2, 1) is at (2 * 10 + 1) * 10
// + 3 = 213.
std::size_t LevelReport::IndexOf(int x, int y, int z) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.z) + static_cast<std::size_t>(z)) *
               static_cast<std::size_t>(size.x) +
           static_cast<std::size_t>(x);
}

std::string LevelReport::Text() const {
    std::string out;
    // Only an estimate to save reallocations; longer names still fit.
    out.reserve(cells.size() * 16 + 128);
    for (int y = 0; y < size.y; ++y)
        for (int z = 0; z < size.z; ++z)
            for (int x = 0; x < size.x; ++x) {
                const std::string& name = CellAt(x, y, z);
                out += Cell({x, y, z}) + " " + (name.empty() ? std::string("-") : name) + "\n";
            }
    if (start) out += "start " + Cell(*start) + "\n";
    if (exit) out += "exit " + Cell(*exit) + "\n";
    out += "startPosition " + Decimal(startPosition.x) + " " + Decimal(startPosition.y) + " " +
           Decimal(startPosition.z) + "\n";
    out += "pops " + std::to_string(pops) + "\n";
    out += "holes " + std::to_string(holes) + "\n";
    return out;
}

}  // namespace Voltrik::Tools
