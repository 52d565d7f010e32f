/*
 * Produces insets either from text or from a phone's size and density. Parse checks each number
 * while splitting, then the four together against the screen; PhoneDefault scales fixed sizes to
 * pixels and caps them.
 */
#include "engine/platform/SafeAreaInsets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Android's density-independent pixel: one pixel at 160 dpi.
constexpr float DpDensity = 160.0f;
constexpr float NotchDp = 36.0f;
constexpr float GestureBarDp = 24.0f;

int DpToPixels(float dp, float dpi, int side) {
    // 36 at 480 dpi is 36 * 480 / 160 = 108 pixels; on a side of 400 the cap makes it 100.
    return std::min(static_cast<int>(std::lround(dp * dpi / DpDensity)), side / 4);
}

}  // namespace

std::optional<SafeAreaInsets> SafeAreaInsets::Parse(const std::string& text, int width, int height,
                                                    std::string& error) {
    std::vector<int> values;
    std::size_t start = 0;
    // The part after the last comma is checked too, so "1,2,3," fails on an empty fourth part.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars would accept a minus sign, so the digit test refuses "-5"; ec catches numbers
        // too large for int.
        const bool digits = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || ec != std::errc() || ptr != part.data() + part.size() || values.size() == 4) {
            error = "expects four whole numbers of pixels LEFT,TOP,RIGHT,BOTTOM, e.g. 0,96,0,64, not \"" + text + "\"";
            return std::nullopt;
        }
        values.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (values.size() != 4) {
        error = "expects four whole numbers of pixels LEFT,TOP,RIGHT,BOTTOM, e.g. 0,96,0,64, not \"" + text + "\"";
        return std::nullopt;
    }
    // On a width of 100, left 60 with right 40 is refused, while 60 with 39 leaves one pixel and
    // passes.
    const SafeAreaInsets insets{values[0], values[1], values[2], values[3]};
    // In 64 bits: two insets near the int limit would wrap when added.
    if (static_cast<long long>(insets.left) + insets.right >= width ||
        static_cast<long long>(insets.top) + insets.bottom >= height) {
        error = "\"" + text + "\" leaves no safe area on a " + std::to_string(width) + "x" + std::to_string(height) +
                " screen";
        return std::nullopt;
    }
    return insets;
}

SafeAreaInsets SafeAreaInsets::PhoneDefault(int width, int height, float dpi) {
    // A square screen counts as upright.
    if (height >= width) return {0, DpToPixels(NotchDp, dpi, height), 0, DpToPixels(GestureBarDp, dpi, height)};
    // Each cap follows the side its inset eats into: 2400 x 1080 at 480 dpi gives left 108 (cap
    // 600) and bottom 72 (cap 270).
    return {DpToPixels(NotchDp, dpi, width), 0, 0, DpToPixels(GestureBarDp, dpi, height)};
}

}  // namespace engine
