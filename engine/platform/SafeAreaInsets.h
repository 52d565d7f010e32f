#pragma once
// SafeAreaInsets: how far, in pixels, notches, status bars and gesture bars reach into the screen
// from each edge. The screen's safe area is what lies inside them (Screen::SetSafeAreaInsets).
#include <optional>
#include <string>

namespace engine {

struct SafeAreaInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const SafeAreaInsets&) const = default;

    // "L,T,R,B": four whole numbers in digits, for a `width` x `height` screen. The insets must
    // leave at least one pixel each way (left + right < width, top + bottom < height). On a bad
    // text, returns nothing and sets `error` to the reason (without naming the option).
    static std::optional<SafeAreaInsets> Parse(const std::string& text, int width, int height, std::string& error);

    // What a phone of `width` x `height` pixels at `dpi` keeps clear: a status bar with a notch
    // (36 density-independent pixels) at the top and a gesture bar (24) at the bottom when
    // upright; held sideways, the notch at the left and the gesture bar at the bottom. Each inset
    // is at most a quarter of its side.
    static SafeAreaInsets PhoneDefault(int width, int height, float dpi);
};

}  // namespace engine
