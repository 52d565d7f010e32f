#pragma once
// DebugInfo: the display metrics on the Text of its own object, seven lines each ending in a line
// feed:
//   Screen size: {width}x{height};     screen pixels
//   Base size: {baseSize};             the UI manager's authored sizes and density
//   Max size: {maxSize};
//   DPI: {dpi};                        the screen's density
//   Base DPI: {baseDpi};
//   Scale factor: {ScaleFactor};       the UI manager's computed scale
//   Scaled size: {x}x{y};              the screen in layout units
// Fractions are written with up to six significant digits ("1.35", "1422.22", "96"), which
// keeps float noise out ("3", not "2.9999998").
// Refreshed when enabled, on every resize the UI manager announces, and once a frame. Without a
// Text, or before a UI manager exists, it shows nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "Voltrik/Managers/UIManager.h"

namespace Voltrik::UI {

class DebugInfo : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.DebugInfo";

    // The label text for the current screen and `ui`.
    static std::string Describe(const Managers::UIManager& ui);
    // A fraction as the panel writes it.
    static std::string Number(float value);

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<Managers::UIManager> uiManager;
    engine::Ref<engine::Text> text;
    // The manager whose resize event is subscribed.
    engine::Ref<Managers::UIManager> subscribed_;
};

}  // namespace Voltrik::UI
