/*
 * Measures and places UI objects by walking the object tree, keeping no state between runs. LayOut
 * goes top down: it fits an object's own size, lets its group place the children, then descends,
 * because a child's layout depends on the rectangle its parent has just given it. Measuring goes
 * the other way: SizesOf and GroupSizes call each other down to the leaves and add the results up.
 * Sizes are measured afresh at each level, so deep nesting of groups repeats work.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A disabled or inactive component comes back as null, so callers treat it just like a missing
// one.
template <class T>
T* Enabled(GameObject& go) {
    T* c = go.GetComponent<T>();
    return c != nullptr && c->IsActiveAndEnabled() ? c : nullptr;
}

// Keeps the order of the children, which becomes their order along the row. Measuring and placing
// both use this list, so they agree on which children count.
std::vector<GameObject*> LaidOutChildren(GameObject& go) {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        GameObject* child = go.GetChild(i);
        if (!child->activeInHierarchy() || !child->transform()->IsRectTransform()) continue;
        if (const LayoutElement* le = Enabled<LayoutElement>(*child); le != nullptr && le->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

// Adds the children up along the main axis and takes the largest across it. Two children
// preferring 40 and 60 wide in a row with spacing 10 and padding 5 left and right ask for 40 + 60
// + 10 + 10 = 120. The flexible size stays 0; only a LayoutElement on the group's object can raise
// it.
LayoutSizes GroupSizes(GameObject& go, const LayoutGroup& group) {
    const int a = group.mainAxis(), c = 1 - a;
    const glm::vec2 pad(group.padding.x + group.padding.y, group.padding.z + group.padding.w);
    LayoutSizes s;
    const std::vector<GameObject*> children = LaidOutChildren(go);
    for (GameObject* child : children) {
        const LayoutSizes cs = LayoutRebuilder::SizesOf(*child);
        s.min[a] += cs.min[a];
        s.preferred[a] += cs.preferred[a];
        s.min[c] = std::max(s.min[c], cs.min[c]);
        s.preferred[c] = std::max(s.preferred[c], cs.preferred[c]);
    }
    // The empty case needs its own branch: size() is unsigned, so size() - 1 would wrap to a huge
    // count.
    const float gaps = children.empty() ? 0.0f : group.spacing * static_cast<float>(children.size() - 1);
    s.min[a] += gaps;
    s.preferred[a] += gaps;
    s.min += pad;
    s.preferred += pad;
    return s;
}

// `topLeft` is measured downwards from the parent's top-left corner, while anchored positions grow
// upwards, hence the negated y. With topLeft (10, 20), size (100, 40) and pivot (0.5, 0.5) the
// position is (60, -40).
void Place(RectTransform& rt, glm::vec2 topLeft, glm::vec2 size) {
    const glm::vec2 anchor(0.0f, 1.0f);
    const glm::vec2 position(topLeft.x + rt.pivot.x * size.x, -(topLeft.y + (1.0f - rt.pivot.y) * size.y));
    // Writing only what changed keeps the transforms' change count still in a settled layout.
    if (rt.anchorMin != anchor) rt.anchorMin = anchor;
    if (rt.anchorMax != anchor) rt.anchorMax = anchor;
    // With both anchors on one point their span is zero, so the size delta is the whole size.
    if (rt.sizeDelta != size) rt.sizeDelta = size;
    if (rt.anchoredPosition != position) rt.anchoredPosition = position;
}

// Works in two passes: the first collects each child's starting size and the sums, the second
// places the children once the spare or missing room has been shared out.
void LayOutChildren(GameObject& go, const LayoutGroup& group) {
    const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
    const std::vector<GameObject*> children = LaidOutChildren(go);
    if (rt == nullptr || children.empty()) return;
    const int a = group.mainAxis(), c = 1 - a;
    const glm::vec2 inner = rt->Size() - glm::vec2(group.padding.x + group.padding.y, group.padding.z + group.padding.w);
    const bool controlMain = a == 0 ? group.childControlWidth : group.childControlHeight;
    const bool controlCross = c == 0 ? group.childControlWidth : group.childControlHeight;
    const bool expandMain = a == 0 ? group.childForceExpandWidth : group.childForceExpandHeight;
    const bool expandCross = c == 0 ? group.childForceExpandWidth : group.childForceExpandHeight;
    // The enum runs row by row, so the remainder by 3 gives the column and the quotient the row:
    // MiddleRight is 5, giving x = 2 * 0.5 = 1 and y = 1 * 0.5 = 0.5. Reordering TextAnchor would
    // break this.
    const int anchor = static_cast<int>(group.childAlignment);
    // Where leftover space goes: x from the left, y from the top.
    const glm::vec2 align(static_cast<float>(anchor % 3) * 0.5f, static_cast<float>(anchor / 3) * 0.5f);

    std::vector<LayoutSizes> sizes;
    std::vector<glm::vec2> result;
    float sumMin = 0.0f, sumPref = 0.0f, sumFlex = 0.0f;
    for (GameObject* child : children) {
        LayoutSizes s = LayoutRebuilder::SizesOf(*child);
        if (expandMain) s.flexible[a] = std::max(s.flexible[a], 1.0f);
        const glm::vec2 current = dynamic_cast<const RectTransform*>(child->transform())->Size();
        glm::vec2 size = current;
        if (controlMain) size[a] = s.preferred[a];
        // A forced child may still exceed the row when its minimum is larger than the inner size;
        // otherwise the preferred size is capped by the row but not cut below the minimum.
        if (controlCross) size[c] = expandCross ? std::max(inner[c], s.min[c]) : std::max(s.min[c], std::min(s.preferred[c], inner[c]));
        sumMin += controlMain ? s.min[a] : size[a];
        sumPref += size[a];
        sumFlex += controlMain ? s.flexible[a] : 0.0f;
        sizes.push_back(s);
        result.push_back(size);
    }
    const float gaps = group.spacing * static_cast<float>(children.size() - 1);
    // With 300 inside, preferred sizes 50 and 100 and spacing 10, 140 is left; equal flexible
    // shares make the children 120 and 170.
    float extra = inner[a] - sumPref - gaps;
    if (controlMain && extra > 0.0f && sumFlex > 0.0f) {
        for (std::size_t i = 0; i < children.size(); ++i) result[i][a] += extra * sizes[i].flexible[a] / sumFlex;
        extra = 0.0f;
    } else if (controlMain && extra < 0.0f && sumPref > sumMin) {
        // Too little room: every child gives up the same fraction of what it has above its minimum.
        const float t = std::clamp((inner[a] - gaps - sumMin) / (sumPref - sumMin), 0.0f, 1.0f);
        // With 100 inside, spacing 10, minimums 20 and 40 and preferred sizes 50 and 100, t is
        // (100 - 10 - 60) / (150 - 60) = 1/3, giving 30 and 60. When even the minimums don't fit,
        // t is 0 and the row overflows.
        for (std::size_t i = 0; i < children.size(); ++i)
            result[i][a] = sizes[i].min[a] + (result[i][a] - sizes[i].min[a]) * t;
        extra = 0.0f;
    }
    // Only positive leftover shifts the row, so overflowing children start at the padding edge
    // whatever the alignment.
    float along = (a == 0 ? group.padding.x : group.padding.z) + std::max(extra, 0.0f) * align[a];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 size = result[i];
        glm::vec2 topLeft;
        topLeft[a] = along;
        topLeft[c] = (c == 0 ? group.padding.x : group.padding.z) + std::max(inner[c] - size[c], 0.0f) * align[c];
        Place(*dynamic_cast<RectTransform*>(children[i]->transform()), topLeft, size);
        along += size[a] + group.spacing;
    }
}

// The fitter must run before the group, since the group divides up the rectangle the fitter sets.
// An inactive object or one without a RectTransform ends the walk for its whole subtree.
void LayOut(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    auto* rt = dynamic_cast<RectTransform*>(go.transform());
    if (rt == nullptr) return;
    if (const ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(go)) {
        const LayoutSizes s = LayoutRebuilder::SizesOf(go);
        const FitMode fits[2] = {fitter->horizontalFit, fitter->verticalFit};
        for (int axis = 0; axis < 2; ++axis) {
            if (fits[axis] == FitMode::Unconstrained) continue;
            const float want = fits[axis] == FitMode::MinSize ? s.min[axis] : s.preferred[axis];
            if (rt->Size()[axis] != want) rt->SetSizeWithCurrentAnchors(axis, want);
        }
    }
    if (const LayoutGroup* group = Enabled<LayoutGroup>(go)) LayOutChildren(go, *group);
    // Descends into all children, including those the group ignored, because they may carry
    // fitters or groups themselves.
    for (std::size_t i = 0; i < go.ChildCount(); ++i) LayOut(*go.GetChild(i));
}

}  // namespace

// A group takes precedence over a text, and a text over the plain rectangle, whose current size
// serves as its preferred size. LayoutElement then overrides single values; a negative one leaves
// the measured value in place.
LayoutSizes LayoutRebuilder::SizesOf(GameObject& go) {
    LayoutSizes s;
    const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
    if (const LayoutGroup* group = Enabled<LayoutGroup>(go)) {
        s = GroupSizes(go, *group);
    } else if (Text* text = Enabled<Text>(go)) {
        s.preferred = text->PreferredSize();
    } else if (rt != nullptr) {
        s.preferred = rt->Size();
    }
    if (const LayoutElement* le = Enabled<LayoutElement>(go)) {
        if (le->minWidth >= 0.0f) s.min.x = le->minWidth;
        if (le->minHeight >= 0.0f) s.min.y = le->minHeight;
        if (le->preferredWidth >= 0.0f) s.preferred.x = le->preferredWidth;
        if (le->preferredHeight >= 0.0f) s.preferred.y = le->preferredHeight;
        if (le->flexibleWidth >= 0.0f) s.flexible.x = le->flexibleWidth;
        if (le->flexibleHeight >= 0.0f) s.flexible.y = le->flexibleHeight;
    }
    // A minimum of 80 with a preferred size of 50 yields 80. LayOutChildren relies on this order
    // when it shrinks children from preferred towards minimum.
    s.preferred = glm::max(s.preferred, s.min);
    return s;
}

// Works on any object, not just a canvas, but leaves the ancestors' layout as it is.
void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& root) { LayOut(root); }

void LayoutRebuilder::LayoutAll() {
    for (Canvas* canvas : Canvas::SortedRootCanvases()) LayOut(*canvas->gameObject());
}

}  // namespace engine
