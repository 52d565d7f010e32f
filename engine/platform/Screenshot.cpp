/*
 * Copies the framebuffer into tightly packed RGB rows, turns them upright and hands them to
 * stb_image_write as a PNG. An empty pixel vector is how the reading half tells the writing half
 * that the size held nothing.
 */
#include "engine/platform/Screenshot.h"

#include <cstring>

#include <glad/gl.h>

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::uint8_t> Screenshot::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    // By default GL pads rows to a multiple of 4 bytes: a width of 5 takes 15 bytes here but would
    // be written as 16, running past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first.
    std::vector<std::uint8_t> swap(row);
    // An odd height leaves the middle row where it is: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

bool Screenshot::WritePng(int width, int height, const std::string& path) {
    const std::vector<std::uint8_t> pixels = ReadPixels(width, height);
    if (pixels.empty()) {
        Log::Error("[Screenshot] Nothing to capture for " + path + ": the framebuffer is " + std::to_string(width) +
                   "x" + std::to_string(height));
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) == 0) {
        Log::Error("[Screenshot] Could not write " + path + " (does its folder exist and is it writable?)");
        return false;
    }
    Log::Info("[Screenshot] Wrote " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

}  // namespace engine
