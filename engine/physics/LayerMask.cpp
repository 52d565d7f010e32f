/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and bit
 * masks. Lookups and edits go through Names(), so a rename affects later GetMask calls but not
 * masks already computed.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::LayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// The table is a function-local static, built on first use, so static initialisers elsewhere can
// call it.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    // {"Default", "Water"} gives 1 | 16 = 17. Bits are gathered unsigned because layer 31 uses the
    // sign bit.
    return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < LayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        throw ArgumentOutOfRange("[LayerMask] Layer " + std::to_string(layer) + " does not exist; layers are 0 to 31");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
