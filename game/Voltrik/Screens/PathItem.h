#pragma once
// PathItem: one entry of the UI manager's history: the screen, fixed at construction, and the
// state it had when another screen covered it.
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "Voltrik/Screens/IScreen.h"

namespace Voltrik::Screens {

class PathItem {
public:
    // `screen` is a component (every IScreen of the game is); the entry holds it weakly.
    explicit PathItem(IScreen* screen) : screen_(screen), alive_(dynamic_cast<engine::Object*>(screen)) {}

    // The screen, or null once it was destroyed.
    IScreen* screen() const { return alive_ ? screen_ : nullptr; }
    std::optional<ScreenState> data;

private:
    IScreen* screen_;
    engine::Ref<engine::Object> alive_;
};

}  // namespace Voltrik::Screens
