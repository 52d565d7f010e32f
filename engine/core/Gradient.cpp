/*
 * Computes the colour of a gradient at a given time. Evaluate turns the colour keys and the alpha
 * keys into two separate lists of Sample, runs each through EvaluateKeys and joins the results.
 * Sorting and clamping happen on these copies at each call, so the stored keys keep their authored
 * order and values.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {

// NaN is caught first because std::clamp would pass it through, and a NaN time would break the
// ordering that the sort relies on.
float KeyTime(float time) { return std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f); }

// The sRGB decoding curve, linear near black and a power above; 0.5 becomes about 0.214.
float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(std::max(c, 0.0f), 1.0f / 2.4f) - 0.055f;
}

struct Sample {
    float time;
    Color value;
};

// The keys sorted by time, then blended or stepped at t.
Color EvaluateKeys(std::vector<Sample> keys, float t, GradientMode mode) {
    // Needs at least one key, which Evaluate checks. Stability matters for keys at the same time:
    // with two keys at 0.5, t = 0.5 gives the first, while a slightly larger t blends onward from
    // the second, which makes a hard edge.
    std::stable_sort(keys.begin(), keys.end(), [](const Sample& a, const Sample& b) { return a.time < b.time; });
    const auto after = std::find_if(keys.begin(), keys.end(), [t](const Sample& k) { return k.time >= t; });
    if (after == keys.end()) return keys.back().value;
    // At or before the first key there is no earlier key to blend from, so its value holds.
    if (after == keys.begin() || mode == GradientMode::Fixed) return after->value;
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    // With keys at 0.25 and 1, t = 0.5 gives f = 0.25 / 0.75, a third of the way.
    const float f = (t - a.time) / (b.time - a.time);  // b.time > a.time, since a.time < t <= b.time
    return {a.value.r + (b.value.r - a.value.r) * f, a.value.g + (b.value.g - a.value.g) * f,
            a.value.b + (b.value.b - a.value.b) * f, a.value.a + (b.value.a - a.value.a) * f};
}

}  // namespace

void GradientColorKey::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("time", time, FieldRule::Range(0.0, 1.0));
}

void GradientAlphaKey::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha, FieldRule::Range(0.0, 1.0));
    v.Field("time", time, FieldRule::Range(0.0, 1.0));
}

Gradient::Gradient()
    : colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const bool linear = colorSpace == ColorSpace::Linear;
    Color rgb = Color::White();
    if (!colorKeys.empty()) {
        std::vector<Sample> keys;
        keys.reserve(colorKeys.size());
        for (const GradientColorKey& k : colorKeys) {
            Color c = k.color;
            // Decoding comes before the blend and encoding after it. Halfway from red to blue, red
            // comes out at about 0.735 here instead of 0.5 in Gamma.
            if (linear) c = {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), 1.0f};
            keys.push_back({KeyTime(k.time), c});
        }
        rgb = EvaluateKeys(std::move(keys), t, mode);
        if (linear) rgb = {LinearToSrgb(rgb.r), LinearToSrgb(rgb.g), LinearToSrgb(rgb.b), 1.0f};
    }
    float alpha = 1.0f;
    if (!alphaKeys.empty()) {
        std::vector<Sample> keys;
        keys.reserve(alphaKeys.size());
        // Alpha travels in the red channel so that EvaluateKeys serves both lists; it is blended
        // as it stands in either colour space.
        for (const GradientAlphaKey& k : alphaKeys) keys.push_back({KeyTime(k.time), {k.alpha, 0, 0, 0}});
        alpha = EvaluateKeys(std::move(keys), t, mode).r;
    }
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void Gradient::Reflect(FieldVisitor& v) {
    v.Field("colorKeys", colorKeys);
    v.Field("alphaKeys", alphaKeys);
    v.Field("mode", mode);
    v.Field("colorSpace", colorSpace);
}

}  // namespace engine
