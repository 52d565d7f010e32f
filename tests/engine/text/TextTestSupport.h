#pragma once
// Shared pieces of the text tests: a fixture that restores the default font lookup, and pixel
// statistics over columns of a rasterised text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextImage.h"

namespace engine_test {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FontLibrary::ResetSearchPaths(); }
    void TearDown() override { engine::FontLibrary::ResetSearchPaths(); }
};

// Ink in the columns [from, to) of an image.
struct InkStats {
    int inked = 0;      // alpha above half
    int coloured = 0;   // inked and clearly not grey (a channel spread above 40 of 255)
    int offColour = 0;  // any alpha, and RGB further than 3 from the expected text colour
};

// The RGB of white text, for Ink.
constexpr std::uint8_t White[3] = {255, 255, 255};

inline InkStats Ink(const engine::TextImage& image, int from, int to, const std::uint8_t (&textRgb)[3]) {
    InkStats s;
    for (int y = 0; y < image.height; ++y)
        for (int x = std::max(0, from); x < std::min(to, image.width); ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (p[3] == 0) continue;
            const int spread = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            if (p[3] > 128) ++s.inked;
            if (p[3] > 128 && spread > 40) ++s.coloured;
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - textRgb[c]) > 3) {
                    ++s.offColour;
                    break;
                }
        }
    return s;
}

// The first and last column with any ink in the rows [top, bottom); {-1, -1} when none.
inline std::pair<int, int> InkSpan(const engine::TextImage& image, int top, int bottom) {
    int first = -1, last = -1;
    for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Pixel(x, y)[3] > 0) {
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    return {first, last};
}

}  // namespace engine_test
