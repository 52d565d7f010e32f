/*
 * Paints a LevelReport into an RGB buffer and saves it as a PNG. Draw sizes the buffer from the
 * grid, then works in layers: background, one square per column with its seams, and last the start
 * and exit marks, which must come after the tiles or they would be covered. All painting goes
 * through Fill, which does the clipping, so callers can pass plain cell rectangles.
 */
#include "voltrik-level/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <stb_image_write.h>

#include "common/ToolError.h"

namespace Voltrik::Tools {

namespace {

constexpr unsigned char Background[3] = {24, 24, 28};
constexpr unsigned char GridLine[3] = {12, 12, 14};
constexpr unsigned char StartMark[3] = {255, 255, 255};
constexpr unsigned char ExitMark[3] = {0, 0, 0};

// Turned variants ("Grass-90") are the same tile to the eye.
std::string TileOf(const std::string& variant) {
    // At most one suffix is cut, and only from a longer name, so cutting never leaves an empty
    // one: "Grass-180" gives "Grass", while "-90" alone stays.
    for (const char* suffix : {"-90", "-180", "-270"}) {
        const std::string s = suffix;
        if (variant.size() > s.size() && variant.compare(variant.size() - s.size(), s.size(), s) == 0)
            return variant.substr(0, variant.size() - s.size());
    }
    return variant;
}

// A stable hue per name (FNV-1a), so a tile keeps its colour from run to run and machine to machine.
void TileColour(const std::string& name, float brightness, unsigned char* out) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // HSV to RGB with the hue in sixths of the circle, 0 up to but not including 6. For hash % 360
    // = 90 and brightness 1, hue is 1.5, c 0.65, x 0.325 and m 0.35; case 1 then gives 172, 255,
    // 89.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float saturation = 0.65f;
    const float c = brightness * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    const float m = brightness - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    out[0] = static_cast<unsigned char>(std::lround((r + m) * 255.0f));
    out[1] = static_cast<unsigned char>(std::lround((g + m) * 255.0f));
    out[2] = static_cast<unsigned char>(std::lround((b + m) * 255.0f));
}

}  // namespace

void LevelPicture::Fill(int x0, int y0, int x1, int y1, const unsigned char* colour) {
    // The rectangle is half-open (x1 and y1 are not painted) and is cut to the picture, so no
    // write lands outside rgb.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            std::copy(colour, colour + 3, rgb.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3);
}

LevelPicture LevelPicture::Draw(const LevelReport& level) {
    LevelPicture p;
    p.width = level.size.x * CellPixels;
    p.height = level.size.z * CellPixels;
    p.rgb.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3, 0);
    p.Fill(0, 0, p.width, p.height, Background);

    // Picture row 0 is the far (+z) edge of the grid.
    auto top = [&](int z) { return (level.size.z - 1 - z) * CellPixels; };
    for (int z = 0; z < level.size.z; ++z)
        for (int x = 0; x < level.size.x; ++x) {
            const int px = x * CellPixels, py = top(z);
            // Searches from the top layer down and stops at the first tile, the one seen from
            // above. In a grid 10 high, brightness goes from 0.46 at y 0 to 1.0 at y 9.
            for (int y = level.size.y - 1; y >= 0; --y) {
                const std::string& name = level.CellAt(x, y, z);
                if (name.empty()) continue;
                unsigned char colour[3];
                TileColour(TileOf(name), 0.4f + 0.6f * static_cast<float>(y + 1) / static_cast<float>(level.size.y),
                           colour);
                p.Fill(px, py, px + CellPixels, py + CellPixels, colour);
                break;
            }
            // A one-pixel seam on the left and top edges keeps neighbouring tiles of one kind apart.
            p.Fill(px, py, px + CellPixels, py + 1, GridLine);
            p.Fill(px, py, px + 1, py + CellPixels, GridLine);
        }

    auto mark = [&](const glm::ivec3& cell, const unsigned char* colour) {
        // With 16-pixel cells the inset is 4, so the mark is a centred 8 x 8 square and the tile's
        // colour stays visible around it.
        const int px = cell.x * CellPixels, py = top(cell.z), inset = CellPixels / 4;
        p.Fill(px + inset, py + inset, px + CellPixels - inset, py + CellPixels - inset, colour);
    };
    if (level.start) mark(*level.start, StartMark);
    if (level.exit) mark(*level.exit, ExitMark);
    return p;
}

void LevelPicture::WritePng(const std::string& path) const {
    // A grid with no cells along x or z is refused here, before the encoder is called. The last
    // argument is the row stride in bytes.
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
        throw ToolError("can't write the picture " + path);
}

}  // namespace Voltrik::Tools
