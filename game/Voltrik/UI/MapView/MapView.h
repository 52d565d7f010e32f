#pragma once
// MapView: the HUD's window onto the map camera. While this component is enabled, `camera` is
// enabled too and draws into this object's rectangle on the screen: its viewport is set from the
// rectangle at enabling and every frame after, so the map keeps to the HUD's layout at any screen
// size and safe area. When this component is disabled (the HUD hidden: the menu, pause, death)
// the camera is disabled, so the map shows only while playing. A rectangle of no area leaves the
// viewport as it was.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Voltrik::UI {

class MapView : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.MapView";

    // ---- authored ----
    engine::Ref<engine::Camera> camera;

    // Sets the camera's viewport from this object's rectangle now.
    void Fit();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Voltrik::UI
