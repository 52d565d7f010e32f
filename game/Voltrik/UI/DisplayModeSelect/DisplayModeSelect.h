#pragma once
// DisplayModeSelect: a Select between a full-screen window ("Fullscreen") and a window
// ("Windowed"). Every enabling activates the entry of the display's current mode (in any other
// mode none, and the label reads "Display Mode"); activating an entry switches the display to
// its mode.
#include "engine/platform/Screen.h"
#include "Voltrik/UI/Select/Select.h"

namespace Voltrik::UI {

class DisplayModeSelect : public Select {
public:
    static constexpr const char* ClassName = "Voltrik.UI.DisplayModeSelect";

    static constexpr const char* Caption = "Display Mode";

    void Init() override;
    void SetActive(const Item& item) override;
};

}  // namespace Voltrik::UI
