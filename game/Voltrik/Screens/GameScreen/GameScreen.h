#pragma once
// GameScreen: the in-game overlay with the hit-point bar, the pause button and the touch controls.
// Showing it resumes the game; its Back() (pause button, Escape) pauses and opens the pause screen
// over it, except while the loading overlay is shown (a level change reopens this screen). The
// touch controls show exactly while the configuration's "touch_control" is true, and follow its
// changes while the screen is shown. Each frame it copies the hero's hit points into
// its hit-point bar (full hit points as the maximum); with no hero the bar keeps its last state.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "Voltrik/Objects/Units/Unit.h"
#include "Voltrik/Screens/ButtonWiring.h"
#include "Voltrik/Screens/UIScreen.h"
#include "Voltrik/UI/Bar.h"

namespace Voltrik::Screens {

class GameScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.GameScreen";

    // ---- authored (each may be absent) ----
    engine::Ref<engine::Button> pauseButton;
    // The object holding the on-screen touch axes.
    engine::Ref<engine::GameObject> touchControl;
    engine::Ref<UI::Bar> hpBar;

    // The game manager's hero; null when there is none.
    Unit* Hero() const;

    // The bar's values: the hero's full and current hit points as last seen (also without a bar).
    float HpMaxValue() const { return hpMaxValue_; }
    float HpValue() const { return hpValue_; }

    // Without a key, or with "touch_control": shows the touch controls exactly when the
    // configuration says "touch_control"; other keys change nothing.
    void Refresh(const std::optional<std::string>& name = std::nullopt);

    // Pauses the game and opens the pause screen; nothing while the loading overlay is shown.
    void Back() override;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    // Resumes the game; a configuration without "touch_control" fails with its KeyNotFound.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLocalValueChanged(const std::string& name);

    engine::Ref<Managers::LocalConfig> localConfig;
    float hpMaxValue_ = 0.0f;
    float hpValue_ = 0.0f;
    ButtonWiring buttons_;
};

}  // namespace Voltrik::Screens
