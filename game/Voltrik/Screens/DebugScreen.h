#pragma once
// DebugScreen: the debug console overlay, shown at start when the configuration says "console".
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class DebugScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.DebugScreen";
};

}  // namespace Voltrik::Screens
