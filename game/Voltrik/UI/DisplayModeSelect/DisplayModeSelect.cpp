/*
 * Rebuilds a two-entry list and keeps it in step with the display. Each entry carries its mode in
 * its data, which Init compares with the current mode and SetActive writes back to the display.
 */
#include "Voltrik/UI/DisplayModeSelect/DisplayModeSelect.h"

namespace Voltrik::UI {

namespace {

Select::Item ModeItem(const char* text, const char* value, engine::FullScreenMode mode) {
    Select::Item item;
    item.text = text;
    item.value = value;
    item.data["mode"] = mode;
    return item;
}

}  // namespace

void DisplayModeSelect::Init() {
    ClearActive();
    SetLabel(Caption);
    items.clear();
    items.push_back(ModeItem("Fullscreen", "fullscreen", engine::FullScreenMode::FullScreenWindow));
    items.push_back(ModeItem("Windowed", "windowed", engine::FullScreenMode::Windowed));
    for (const Item& item : items) {
        // Without a match no entry is activated, so the display keeps its mode and the label keeps
        // the caption.
        if (std::any_cast<engine::FullScreenMode>(item.data.at("mode")) != engine::Screen::fullScreenMode) continue;
        SetActive(item);
        break;
    }
}

void DisplayModeSelect::SetActive(const Item& item) {
    Select::SetActive(item);
    const Item& chosen = *ActiveItem();
    const auto mode = chosen.data.find("mode");
    // An entry without a mode can be selected but leaves the display alone.
    if (mode == chosen.data.end()) return;
    engine::Screen::fullScreenMode = std::any_cast<engine::FullScreenMode>(mode->second);
    engine::Screen::fullScreen = engine::Screen::fullScreenMode != engine::FullScreenMode::Windowed;
}

}  // namespace Voltrik::UI
