#pragma once
// LayoutGroup: places the active children of its object (those without ignoreLayout) in a row
// (HorizontalLayoutGroup) or a column (VerticalLayoutGroup, top to bottom) inside its rectangle
// less `padding`, `spacing` apart. Along the row each child gets its preferred size when
// `childControlWidth/Height` says the group sizes it (else it keeps its own), and the space left
// over goes to the children by their flexible shares (every child counts as flexible 1 with
// childForceExpand). Across the row a controlled child fills the row with childForceExpand, or
// takes its preferred size. What is left over places the children by `childAlignment`.
//
// Groups lay out once per frame before the canvases draw (LayoutRebuilder); children are
// anchored at the group's top-left corner.
#include <array>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

inline std::span<const EnumEntry> EnumEntries(TextAnchor) {
    static constexpr std::array<EnumEntry, 9> entries{{{"UpperLeft", 0},
                                                       {"UpperCenter", 1},
                                                       {"UpperRight", 2},
                                                       {"MiddleLeft", 3},
                                                       {"MiddleCenter", 4},
                                                       {"MiddleRight", 5},
                                                       {"LowerLeft", 6},
                                                       {"LowerCenter", 7},
                                                       {"LowerRight", 8}}};
    return entries;
}

class LayoutGroup : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.LayoutGroup";

    // Left, right, top, bottom.
    glm::vec4 padding{0.0f};
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // 0 for a row, 1 for a column.
    virtual int mainAxis() const = 0;

    void Reflect(FieldVisitor& visitor) override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* ClassName = "Engine.UI.HorizontalLayoutGroup";
    int mainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    static constexpr const char* ClassName = "Engine.UI.VerticalLayoutGroup";
    int mainAxis() const override { return 1; }
};

}  // namespace engine
