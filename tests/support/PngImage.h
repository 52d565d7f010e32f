#pragma once
// Reads back the PNGs the programs under test write (screenshots, level pictures), with the
// program's own stb_image.
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine_test {

struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // 3 bytes per pixel, rows from the top
    // Pixel in image rows (row 0 is the top).
    glm::ivec3 At(int x, int row) const {
        const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The file's pixels as RGB; an empty image when it is missing or unreadable.
PngImage ReadPng(const std::string& path);

}  // namespace engine_test
