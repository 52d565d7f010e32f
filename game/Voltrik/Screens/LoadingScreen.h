#pragma once
// LoadingScreen: the loading overlay, switched on and off directly by the scene flows and never entered in the history.
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class LoadingScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.LoadingScreen";
};

}  // namespace Voltrik::Screens
