/*
 * Polls the system's available memory and rewrites the label with it, on enabling and in every
 * Update.
 */
#include "Voltrik/Screens/DebugScreen/RamStatus.h"

#include "engine/platform/SystemMemory.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void RamStatus::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("statusText", statusText);
}

std::string RamStatus::Format(std::optional<std::uint64_t> availableBytes) {
    if (!availableBytes) return "💽 n/a";
    // Integer division drops the fraction: 99,999,999 bytes give 95, which the next line pads with
    // one zero to "095".
    std::string mebibytes = std::to_string(*availableBytes / 1048576u);
    if (mebibytes.size() < 3) mebibytes.insert(0, 3 - mebibytes.size(), '0');
    return "💽 " + mebibytes + " MB";
}

void RamStatus::Refresh() {
    if (engine::Text* label = statusText.Get()) label->SetText(Format(engine::SystemMemory::AvailableBytes()));
}

void RamStatus::OnEnable() { Refresh(); }
void RamStatus::Update() { Refresh(); }

}  // namespace Voltrik::UI
