#pragma once
// UIScreen: base of every screen. A screen is a UI canvas of its own (its object carries a
// RectTransform, a Canvas and a CanvasScaler) under the UI manager's root object; it is shown by
// activating its object. Screens are inactive in the authored scene: their set-up (Awake) runs at
// their first activation, after the manager registry is filled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "Voltrik/Screens/IScreen.h"

namespace Voltrik::Managers {
class UIManager;
}

namespace Voltrik::Screens {

class UIScreen : public engine::Behaviour, public IScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.UIScreen";

    bool isPopup = false;
    bool isBlockBack = false;
    // True: the canvas keeps its authored sorting order instead of following the history.
    bool staticOrder = false;

    engine::Canvas* Canvas() const { return canvas_.Get(); }
    engine::CanvasScaler* Scaler() const { return scaler_.Get(); }

    bool IsPopup() override { return isPopup; }
    bool IsBlockBack() override { return isBlockBack; }
    // Applies the UI manager's current scale factor to this screen's canvas scaler.
    virtual void OnResize();
    // Hiding calls OnBeforeDisable first.
    void Switch(bool state) override;
    void Open() override;
    void Close() override;
    void GoTo() override;
    void Back() override;
    void OnBeforeDisable() override {}
    std::optional<ScreenState> GetState() override { return std::nullopt; }
    void SetState(const std::optional<ScreenState>& data) override { (void)data; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Held weakly: on unload the manager's object may go before the screen's.
    engine::Ref<Managers::UIManager> uim;

private:
    Managers::UIManager* Manager();

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::CanvasScaler> scaler_;
};

}  // namespace Voltrik::Screens
