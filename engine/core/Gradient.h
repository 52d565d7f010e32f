#pragma once
// Gradient: a colour that varies over t in [0, 1], given by colour keys (rgb at a time) and alpha
// keys (alpha at a time) that are evaluated independently and combined. A plain value type that
// content authors like any nested field:
//
//     "gradient": { "colorKeys": [{ "color": "#FF0000", "time": 0 }, { "color": "#0000FF", "time": 1 }],
//                   "alphaKeys": [{ "alpha": 1, "time": 0 }], "mode": "Blend", "colorSpace": "Gamma" }
//
// Keys may come in any order; Evaluate uses them sorted by time (keys at the same time keep their
// order). Content must give times and alphas from 0 to 1; set in code, times outside [0, 1] and
// t outside [0, 1] are clamped, and a time that is not a number counts as 0. Without colour keys the colour is white, without alpha keys the alpha is 1. The
// alpha of a colour key's colour is ignored.
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

class FieldVisitor;

enum class GradientMode {
    Blend,  // linear between the two keys around t
    Fixed,  // the value of the first key at or after t: steps, no blending
};
inline std::span<const EnumEntry> EnumEntries(GradientMode) {
    static constexpr EnumEntry entries[] = {{"Blend", 0}, {"Fixed", 1}};
    return entries;
}

// The space in which colour keys are blended. Key values are always given as they are stored
// (display values); Linear decodes them from sRGB, blends, and encodes the result again, which
// keeps a blend between saturated colours from going dark in the middle.
enum class ColorSpace { Gamma, Linear };
inline std::span<const EnumEntry> EnumEntries(ColorSpace) {
    static constexpr EnumEntry entries[] = {{"Gamma", 0}, {"Linear", 1}};
    return entries;
}

struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;
    void Reflect(FieldVisitor& v);
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    void Reflect(FieldVisitor& v);
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
    ColorSpace colorSpace = ColorSpace::Gamma;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;

    void Reflect(FieldVisitor& v);
    bool operator==(const Gradient&) const = default;
};

}  // namespace engine
