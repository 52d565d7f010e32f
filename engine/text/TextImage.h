#pragma once
// TextImage: a rasterised text block as plain pixels, ready to become a texture.
#include <cstdint>
#include <vector>

#include "engine/text/TextMetrics.h"

namespace engine {

struct TextImage {
    int width = 0;
    int height = 0;
    // width * height pixels, 4 bytes each (R, G, B, A), straight (not premultiplied) alpha; rows
    // run from the top of the text to the bottom. Empty when either size is 0.
    std::vector<std::uint8_t> rgba;
    TextMetrics metrics;

    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

}  // namespace engine
