#pragma once
// Canvas: the root of a drawn UI layer, a screen-space overlay drawn after every camera. Enabled
// canvases draw in increasing sortingOrder (equal orders in the order they were enabled); within
// a canvas, graphics draw in hierarchy order, parents before children, so later siblings lie on
// top. A canvas below another canvas is part of the upper one: it draws and lays out with it.
//
// Its rectangle spans the screen (see RectTransform); its scale factor is that of the
// CanvasScaler on the same object, 1 without one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.UI.Canvas";

    int sortingOrder = 0;
    // The canvas paints every pixel of the screen opaque (a loading overlay): while such a root
    // canvas is shown the main loop draws no camera, since nothing they draw would be seen.
    bool coversScreen = false;

    // Pixels per layout unit: the scaler's factor when it is a finite number above 0, else 1.
    float scaleFactor() const;
    // True when no canvas lies above this one.
    bool isRootCanvas() const;

    // The enabled root canvases in drawing order (a fresh list).
    static std::vector<Canvas*> SortedRootCanvases();
    // True while an enabled root canvas with coversScreen is active.
    static bool AnyCoversScreen();

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Ref<Canvas>>& registry();
};

}  // namespace engine
