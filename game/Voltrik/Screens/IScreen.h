#pragma once
// IScreen: what the UI manager's history needs of a screen. Implementations are components (the
// history keeps weak references to them), in this program always through UIScreen.
#include <any>
#include <map>
#include <optional>
#include <string>

namespace Voltrik::Screens {

// A screen's state snapshot, saved when another screen covers it.
using ScreenState = std::map<std::string, std::any>;

class IScreen {
public:
    virtual ~IScreen() = default;
    // Shows or hides the screen without touching the history.
    virtual void Switch(bool state) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void GoTo() = 0;
    // The screen's reaction to the back action (Escape, back buttons).
    virtual void Back() = 0;
    virtual bool IsPopup() = 0;
    virtual bool IsBlockBack() = 0;
    virtual void OnBeforeDisable() = 0;
    virtual std::optional<ScreenState> GetState() = 0;
    virtual void SetState(const std::optional<ScreenState>& data) = 0;
};

}  // namespace Voltrik::Screens
