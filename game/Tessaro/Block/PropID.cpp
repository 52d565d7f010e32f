/*
 * Resolves the shader property names to integer ids once and shares the result, so refreshes do
 * not look names up again.
 */
#include "Tessaro/Block/PropID.h"

#include "engine/render/Shader.h"

namespace Tessaro::Tessaro1 {

const std::array<const char*, 25>& PropID::Names() {
    // The order must match the field order of PropID, since Get fills the struct by position. A
    // name added here needs a field and an id(n) at the same place.
    static constexpr std::array<const char*, 25> names = {
        "_Size", "_Expansion", "_BackgroundColor", "_BackgroundImage", "_BackgroundImageSizing",
        "_BackgroundImageBlur", "_GaussianKernel", "_BackgroundGradientType", "_BackgroundGradient",
        "_BackgroundGradientPosition", "_BackgroundGradientSize", "_BackgroundGradientAngle", "_BorderColor",
        "_BorderWidth", "_BorderRadius", "_BorderGradientType", "_BorderGradient", "_BorderGradientPosition",
        "_BorderGradientSize", "_BorderGradientAngle", "_ShadowInset", "_ShadowColor", "_ShadowPosition",
        "_ShadowBlur", "_ShadowSpread"};
    return names;
}

const PropID& PropID::Get() {
    // Initialised on the first call only. For example id(5) resolves "_BackgroundImageBlur" and
    // lands in the sixth field, BackgroundImageBlur.
    static const PropID ids = [] {
        const auto& n = Names();
        auto id = [&n](int i) { return engine::Shader::PropertyToID(n[static_cast<std::size_t>(i)]); };
        return PropID{id(0),  id(1),  id(2),  id(3),  id(4),  id(5),  id(6),  id(7),  id(8),
                      id(9),  id(10), id(11), id(12), id(13), id(14), id(15), id(16), id(17),
                      id(18), id(19), id(20), id(21), id(22), id(23), id(24)};
    }();
    return ids;
}

}  // namespace Tessaro::Tessaro1
