/*
 * Fills the inherited drop-down from the screen's resolution list and switches the display when an
 * entry becomes active. Init stores the numbers in each entry's payload, and SetActive reads them
 * back from there, so the formatted strings serve only for showing and matching. The base class
 * calls Init on enabling, and a clicked row reaches SetActive through the virtual call.
 */
#include "Voltrik/UI/ResolutionSelect/ResolutionSelect.h"

#include <charconv>

#include "engine/core/CharConv.h"
#include "engine/platform/Screen.h"

namespace Voltrik::UI {

std::string ResolutionSelect::FormatRate(engine::RefreshRate rate) {
    char buffer[32];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, rate.value());
    // The end pointer bounds the text, so no terminating zero is needed in the buffer.
    return std::string(buffer, result.ptr);
}

std::string ResolutionSelect::FormatText(const engine::Resolution& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " " + FormatRate(r.refreshRateRatio) + "Hz";
}

std::string ResolutionSelect::FormatValue(const engine::Resolution& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "x" + FormatRate(r.refreshRateRatio);
}

void ResolutionSelect::Init() {
    // Without this, an enabling that finds no match would keep the previous entry active under the
    // plain caption.
    ClearActive();
    SetLabel(Caption);
    items.clear();
    for (const engine::Resolution& r : engine::Screen::resolutions) {
        Item item;
        item.text = FormatText(r);
        item.value = FormatValue(r);
        item.data["width"] = r.width;
        item.data["height"] = r.height;
        item.data["refreshRateRatio"] = r.refreshRateRatio;
        items.push_back(std::move(item));
    }
    // Matching goes through the formatted value, such as "1920x1080x60", so width, height and rate
    // must all agree. The first match wins.
    const std::string current = FormatValue(engine::Screen::currentResolution);
    for (const Item& item : items) {
        if (item.value != current) continue;
        SetActive(item);
        break;
    }
}

void ResolutionSelect::SetActive(const Item& item) {
    // The base stores a copy, and the rest reads that copy, so it does not depend on the caller's
    // reference; ActiveItem is not null after this call.
    Select::SetActive(item);
    const Item& chosen = *ActiveItem();
    const auto width = chosen.data.find("width");
    const auto height = chosen.data.find("height");
    const auto rate = chosen.data.find("refreshRateRatio");
    // An entry without the full payload still becomes active but leaves the display alone.
    if (width == chosen.data.end() || height == chosen.data.end() || rate == chosen.data.end()) return;
    // any_cast needs exactly the types Init stored; another type would throw std::bad_any_cast.
    engine::Screen::SetResolution(std::any_cast<int>(width->second), std::any_cast<int>(height->second),
                                  engine::FullScreenMode::FullScreenWindow,
                                  std::any_cast<engine::RefreshRate>(rate->second));
}

}  // namespace Voltrik::UI
