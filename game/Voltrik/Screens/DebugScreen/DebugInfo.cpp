/*
 * Builds a text of screen and UI scale figures and writes it to a label. OnEnable looks up the
 * manager and the label, fills the text once and subscribes to resizes; after that the resize
 * event and Update both lead to Refresh, which rebuilds the whole text. OnDisable undoes the
 * subscription.
 */
#include "Voltrik/Screens/DebugScreen/DebugInfo.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

// snprintf rather than floating-point to_chars, which not every platform's library has; the
// program never leaves the "C" locale, so the decimal point is a point.
std::string DebugInfo::Number(float value) {
    // The longest finite result, such as "-3.40282e+38", takes 12 characters and the terminator,
    // so 32 is ample.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
    return buffer;
}

std::string DebugInfo::Describe(const Managers::UIManager& ui) {
    const glm::vec2 scaled = ui.ScaledSize();
    std::string s;
    s += "Screen size: " + std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height) + ";\n";
    s += "Base size: " + std::to_string(ui.baseSize) + ";\n";
    s += "Max size: " + std::to_string(ui.maxSize) + ";\n";
    s += "DPI: " + Number(engine::Screen::dpi) + ";\n";
    s += "Base DPI: " + std::to_string(ui.baseDpi) + ";\n";
    s += "Scale factor: " + Number(ui.ScaleFactor()) + ";\n";
    s += "Scaled size: " + Number(scaled.x) + "x" + Number(scaled.y) + ";\n";
    return s;
}

void DebugInfo::Refresh() {
    engine::Text* label = text.Get();
    const Managers::UIManager* ui = uiManager.Get();
    // With either one missing the label is left untouched.
    if (label && ui) label->SetText(Describe(*ui));
}

void DebugInfo::OnEnable() {
    uiManager = Managers::MainManager::GetManager<Managers::UIManager>();
    text = gameObject()->GetComponent<engine::Text>();
    Refresh();
    // Remembers which manager was subscribed, so that OnDisable detaches from that same one; a
    // null manager is simply skipped in both places.
    subscribed_ = uiManager;
    if (Managers::UIManager* ui = subscribed_.Get()) ui->OnResize.Subscribe(this, &DebugInfo::Refresh);
}

void DebugInfo::OnDisable() {
    if (Managers::UIManager* ui = subscribed_.Get()) ui->OnResize.Unsubscribe(this, &DebugInfo::Refresh);
    subscribed_ = nullptr;
}

// Catches changes that come without a resize event, such as a new baseSize.
void DebugInfo::Update() { Refresh(); }

}  // namespace Voltrik::UI
