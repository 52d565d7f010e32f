#pragma once
// Screenshot: reads the current GL context's framebuffer back and saves it. Needs a current
// context (SdlBackend); call after the frame is drawn and before the buffers are swapped.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // The bottom-left `width` x `height` pixels of the bound read framebuffer as RGB bytes, top
    // row first (the order image files use).
    static std::vector<std::uint8_t> ReadPixels(int width, int height);
    // Writes those pixels as a PNG file. On failure logs an error naming the path and returns false.
    static bool WritePng(int width, int height, const std::string& path);
};

}  // namespace engine
