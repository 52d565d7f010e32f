#pragma once
// ResolutionSelect: a Select over the display's supported resolutions, in the platform's order.
// An entry shows "{width}x{height} {rate}Hz" and has the value "{width}x{height}x{rate}"; the
// rate is the exact ratio in hertz, written in the shortest decimal form that reads back to the
// same double ("60", "59.94005994005994"). Every enabling rebuilds the entries and activates the
// one matching the current resolution (none: the label reads "Resolution"); activating an entry
// switches the display to it in a full-screen window, so enabling re-applies the current one.
#include <string>

#include "engine/platform/Resolution.h"
#include "Voltrik/UI/Select/Select.h"

namespace Voltrik::UI {

class ResolutionSelect : public Select {
public:
    static constexpr const char* ClassName = "Voltrik.UI.ResolutionSelect";

    static constexpr const char* Caption = "Resolution";

    // The rate in hertz as written in entries.
    static std::string FormatRate(engine::RefreshRate rate);
    static std::string FormatText(const engine::Resolution& resolution);
    static std::string FormatValue(const engine::Resolution& resolution);

    void Init() override;
    void SetActive(const Item& item) override;
};

}  // namespace Voltrik::UI
