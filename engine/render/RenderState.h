#pragma once
// RenderState: the fixed-function state one shader pass draws with (blending, depth, culling).
// Authored in shader files (#blend, #zwrite, #ztest, #cull); applied by the renderer before the
// pass draws. Faces are culled by their winding as seen on screen: clockwise is the front.
#include <cstdint>

namespace engine {

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

enum class CompareFunction : std::uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class CullMode : std::uint8_t { Off, Back, Front };

struct RenderState {
    bool blend = false;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool depthWrite = true;
    CompareFunction depthTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;

    bool operator==(const RenderState&) const = default;
};

}  // namespace engine
