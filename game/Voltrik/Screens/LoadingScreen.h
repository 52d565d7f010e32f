#pragma once
// LoadingScreen: the loading overlay, switched on and off directly by the scene flows and never
// entered in the history. The flows drive its `progressBar`; its caption is left to whoever wants
// one shown (the flows do not touch it).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "Voltrik/Screens/UIScreen.h"
#include "Voltrik/UI/ProgressBar.h"

namespace Voltrik::Screens {

class LoadingScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.LoadingScreen";

    // The overlay's bar; the start-up sequence refuses an overlay without one.
    engine::Ref<UI::ProgressBar> progressBar;

    // Shows or hides the caption's object; nothing without a caption.
    void SwitchText(bool state);
    // Replaces the caption's text; nothing without a caption.
    void SetText(const std::string& text);

    void Reflect(engine::FieldVisitor& visitor) override;

private:
    engine::Ref<engine::Text> loadingText;
};

}  // namespace Voltrik::Screens
