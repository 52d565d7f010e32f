/*
 * Feeds the gradient's numbers one by one into a running hash, where order counts, so moving an
 * append here changes the result for the same gradient and no longer matches hashes kept from
 * before.
 */
#include "Tessaro/GradientExtension.h"

#include <cstdint>

namespace Tessaro {

engine::Hash128 GradientExtension::GetHash(const engine::Gradient& gradient) {
    engine::Hash128 hash;
    for (const engine::GradientAlphaKey& k : gradient.alphaKeys) {
        hash.Append(k.alpha);
        hash.Append(k.time);
    }
    for (const engine::GradientColorKey& k : gradient.colorKeys) {
        hash.Append(k.color.r);
        hash.Append(k.color.g);
        hash.Append(k.color.b);
        hash.Append(k.color.a);
        hash.Append(k.time);
    }
    hash.Append(static_cast<std::int32_t>(gradient.colorSpace));
    hash.Append(static_cast<std::int32_t>(gradient.mode));
    return hash;
}

}  // namespace Tessaro
