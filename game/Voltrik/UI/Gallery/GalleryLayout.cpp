/*
 * Recomputes the whole card arrangement on enabling and on every frame, so a card that is added,
 * hidden or resized needs no notification. Arrange passes the scale to the canvas scaler, derives
 * the column count and width, then walks the children once while tracking how far down each column
 * is filled.
 */
#include "Voltrik/UI/Gallery/GalleryLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void GalleryLayout::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("uiManager", uiManager);
    v.Field("scaler", scaler);
    v.Field("content", content);
    // One column per layout unit at most: a narrower minimum would size the column list by the
    // millions.
    v.Field("minColumnWidth", minColumnWidth, engine::FieldRule::Range(1.0, std::numeric_limits<double>::infinity()));
    v.Field("gap", gap, engine::FieldRule::NonNegative());
}

void GalleryLayout::OnEnable() { Arrange(); }

void GalleryLayout::Update() { Arrange(); }

void GalleryLayout::Arrange() {
    if (engine::CanvasScaler* s = scaler.Get()) {
        const float scale = uiManager ? uiManager->ScaleFactor() : 1.0f;
        // A scale of zero or less is ignored, and the scaler keeps what it had.
        if (scale > 0.0f && s->scaleFactor != scale) s->scaleFactor = scale;
    }
    engine::RectTransform* area = content.Get();
    if (!area) return;
    const float width = area->Rect().z;
    // Each column needs its width plus a gap, and one more gap closes the row: width 1000, gap 12
    // and minimum 320 give 988 / 332 = 2.97, so 2 columns of (1000 - 36) / 2 = 482. The floor of 1
    // keeps the next division valid in a narrow area.
    columns_ = std::max(1, static_cast<int>((width - gap) / (minColumnWidth + gap)));
    const float columnWidth = std::max(0.0f, (width - gap * static_cast<float>(columns_ + 1)) / static_cast<float>(columns_));
    std::vector<float> heights(static_cast<std::size_t>(columns_), gap);
    engine::GameObject* parent = area->gameObject();
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* card = parent->GetChild(i);
        auto* rt = dynamic_cast<engine::RectTransform*>(card->transform());
        if (!rt || !card->activeSelf()) continue;
        // On a tie min_element returns the first, so the leftmost of equally short columns wins.
        const std::size_t column =
            static_cast<std::size_t>(std::min_element(heights.begin(), heights.end()) - heights.begin());
        // With anchors and pivot at the top left, the position runs from corner to corner, and
        // going down is negative.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
        rt->anchoredPosition = {gap + static_cast<float>(column) * (columnWidth + gap), -heights[column]};
        rt->sizeDelta = {columnWidth, rt->sizeDelta.y};
        heights[column] += rt->sizeDelta.y + gap;
    }
    // Every height already includes a trailing gap, so the content ends one gap below its tallest
    // column.
    area->sizeDelta = {area->sizeDelta.x, *std::max_element(heights.begin(), heights.end())};
}

}  // namespace Voltrik::UI
