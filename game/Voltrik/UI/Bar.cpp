/*
 * Turns a value and its maximum into three views of the same fraction: a progress bar, a text and
 * a tint. SetValue and direct changes to the maximum both end in Refresh, which recomputes
 * everything from the two stored numbers.
 */
#include "Voltrik/UI/Bar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/CharConv.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void Bar::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("text", text);
    v.Field("progressBar", progressBar);
    v.Field("bar", bar);
    v.Field("fullColor", fullColor);
    v.Field("emptyColor", emptyColor);
    v.Field("maxValue", maxValue);
    v.Field("value", value_);
}

std::string Bar::FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    // A float in fixed notation takes at most about 50 characters (the smallest subnormal).
    std::array<char, 128> buffer{};
    const auto [end, ec] = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer.data(), end);
}

void Bar::SetValue(float value) {
    // The maximum is left as it is, so an owner changing both sets maxValue first and needs just
    // this one refresh.
    value_ = value;
    Refresh();
}

void Bar::Refresh() {
    // 50 of 200 gives 0.25. With a maximum of 0 the division gives infinity or, for 0 / 0, NaN;
    // the check below catches both.
    const float f = value_ / maxValue;
    // A maximum of 0 makes no fraction; an empty bar is the honest picture of it.
    const bool finite = std::isfinite(f);
    if (ProgressBar* p = progressBar.Get()) p->SetProgress(finite ? f : 0.0f);
    if (engine::Text* t = text.Get()) t->SetText(FormatNumber(value_) + " / " + FormatNumber(maxValue));
    if (engine::Image* image = bar.Get()) {
        // 300 of 200 tints as 1, exactly the full colour. At 0.25 the default colours mix to red
        // 0.75 and green 0.25.
        const float k = finite ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
        image->SetColor({emptyColor.r + (fullColor.r - emptyColor.r) * k, emptyColor.g + (fullColor.g - emptyColor.g) * k,
                         emptyColor.b + (fullColor.b - emptyColor.b) * k, emptyColor.a + (fullColor.a - emptyColor.a) * k});
    }
}

}  // namespace Voltrik::UI
