#pragma once
// PropID: the material property identifiers of the "UI/Block" shader, resolved from their names
// on the first call of Get() and the same for the rest of the process. Keywords lists the local
// keywords a block switches on or off on every property write, in that order.
#include <array>

namespace Tessaro::Tessaro1 {

struct PropID {
    int Size, Expansion, BackgroundColor, BackgroundImage, BackgroundImageSizing, BackgroundImageBlur, GaussianKernel,
        BackgroundGradientType, BackgroundGradient, BackgroundGradientPosition, BackgroundGradientSize,
        BackgroundGradientAngle, BorderColor, BorderWidth, BorderRadius, BorderGradientType, BorderGradient,
        BorderGradientPosition, BorderGradientSize, BorderGradientAngle, ShadowInset, ShadowColor, ShadowPosition,
        ShadowBlur, ShadowSpread;

    static const PropID& Get();
    // The 25 property names, in the order of the fields above.
    static const std::array<const char*, 25>& Names();
};

struct Keywords {
    static constexpr const char* BackgroundImageSet = "BACKGROUND_IMAGE_SET";
    static constexpr const char* BackgroundGradientLinearSet = "BACKGROUND_GRADIENT_LINEAR_SET";
    static constexpr const char* BackgroundGradientRadialSet = "BACKGROUND_GRADIENT_RADIAL_SET";
    static constexpr const char* BackgroundGradientDiamondSet = "BACKGROUND_GRADIENT_DIAMOND_SET";
    static constexpr const char* ShadowSet = "SHADOW_SET";
    static constexpr const char* BorderColorSet = "BORDER_COLOR_SET";
    static constexpr const char* BorderGradientLinearSet = "BORDER_GRADIENT_LINEAR_SET";
    static constexpr const char* BorderGradientRadialSet = "BORDER_GRADIENT_RADIAL_SET";
    static constexpr const char* BorderGradientDiamondSet = "BORDER_GRADIENT_DIAMOND_SET";
    static constexpr std::array<const char*, 9> All = {
        BackgroundImageSet,       BackgroundGradientLinearSet, BackgroundGradientRadialSet,
        BackgroundGradientDiamondSet, ShadowSet,               BorderColorSet,
        BorderGradientLinearSet,  BorderGradientRadialSet,     BorderGradientDiamondSet};
};

}  // namespace Tessaro::Tessaro1
