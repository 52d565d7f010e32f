#pragma once
// LevelPicture: a top-down picture of a generated level. Each grid column is a square of
// CellPixels: the colour of the highest tile standing in it (one hue per tile, so turned variants
// share it), brighter the higher it stands, dark where the column is empty. The start cell is
// marked by a white square, the exit by a black one. +x runs to the right, +z up the picture.
#include <string>
#include <vector>

#include "voltrik-level/LevelReport.h"

namespace Voltrik::Tools {

class LevelPicture {
public:
    static constexpr int CellPixels = 16;

    int width = 0;
    int height = 0;
    // 8-bit RGB, rows from the top of the picture down.
    std::vector<unsigned char> rgb;

    static LevelPicture Draw(const LevelReport& level);
    // Writes a PNG file; throws ToolError when the file can't be written.
    void WritePng(const std::string& path) const;

private:
    void Fill(int x0, int y0, int x1, int y1, const unsigned char* colour);
};

}  // namespace Voltrik::Tools
