#pragma once
// GalleryLayout: lays the gallery's cards (the active children of `content`) out in columns that
// fill the screen's width: as many columns of at least `minColumnWidth` layout units as fit, each
// card `gap` below the previous one in the column that is shortest so far, in child order. Cards
// keep their authored height and take the column's width; `content` grows to the tallest column
// (it is expected to be anchored along the top edge, as a scroll view's content is).
//
// The canvas scale follows the game's own rule: `scaler` takes the scale `uiManager` computes
// from the screen's size and density (1 without a UI manager), so the gallery shows the blocks
// and widgets at the size the game's screens would.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "Voltrik/Managers/UIManager.h"

namespace Voltrik::UI {

class GalleryLayout : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.GalleryLayout";

    engine::Ref<Managers::UIManager> uiManager;
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::RectTransform> content;
    float minColumnWidth = 320.0f;  // at least 1 in content
    float gap = 12.0f;

    // Applies the scale and places the cards now (also done every frame).
    void Arrange();
    // How many columns the last arrangement used.
    int Columns() const { return columns_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int columns_ = 0;
};

}  // namespace Voltrik::UI
