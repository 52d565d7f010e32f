#pragma once
// ContentSizeFitter: sizes its own rectangle, per axis, to the minimum or preferred size of what
// is on its object (its layout group, or its text), keeping its anchors. A list's content grows
// with its rows this way.
#include <array>
#include <span>

#include "engine/core/Component.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

inline std::span<const EnumEntry> EnumEntries(FitMode) {
    static constexpr std::array<EnumEntry, 3> entries{{{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}}};
    return entries;
}

class ContentSizeFitter : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.ContentSizeFitter";

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
