#pragma once
// GradientExtension: a 128-bit hash of a colour gradient, equal for gradients with the same keys,
// colour space and mode in the same order.
#include "engine/core/Gradient.h"
#include "engine/core/Hash128.h"

namespace Tessaro {

class GradientExtension {
public:
    // Appends to an all-zero hash: each alpha key (alpha, time), each colour key (colour, time),
    // the colour space and the blend mode.
    static engine::Hash128 GetHash(const engine::Gradient& gradient);
};

}  // namespace Tessaro
