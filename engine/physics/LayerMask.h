#pragma once
// LayerMask: a set of the 32 object layers (GameObject::layer) as bits, bit L standing for layer L.
// Authored masks are plain ints in content and code (a field `int layerMask` reflects as a
// number); LayerMask converts to and from int freely.
//
// Layer names are project settings: layers 0, 1, 2, 4 and 5 are built in ("Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI"); the game names the others at start-up with
// SetLayerName.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // The mask of the named layers; names no layer carries are left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }
    // The layer carrying `name`, or -1.
    static int NameToLayer(std::string_view name);
    // The name of `layer`, or an empty string for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). Throws ArgumentOutOfRange outside 0..31.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only (tests).
    static void ResetLayerNames();
};

}  // namespace engine
