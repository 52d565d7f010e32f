#pragma once
// SafeArea: fits its rect transform to the part of the screen that no notch, status bar or
// gesture bar covers (the UI manager's ScaledSafeArea), so the controls under it stay clear of
// them. Fits when enabled and again at every OnResize of the UI manager while enabled. The
// object is expected to lie directly under a full-screen rectangle (a screen's canvas); its
// anchors become the safe area's fractions of the screen and its offsets zero. Without a
// root object, or before the UI manager knows the screen's size, it fills its parent.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Voltrik/Managers/UIManager.h"

namespace Voltrik::UI {

class SafeArea : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.SafeArea";

    // Fits the rect transform now.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<Managers::UIManager> uim_;
};

}  // namespace Voltrik::UI
