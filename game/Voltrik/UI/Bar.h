#pragma once
// Bar: a labelled value bar (the hero's hit points). Refresh shows value / maxValue as the
// progress bar's fraction at once (not clamped, no animation), writes "{value} / {maxValue}" into
// `text` (each a plain decimal number with as few digits as read back exactly, "250", "0.5"), and
// tints `bar` from `emptyColor` at an empty bar to `fullColor` at a full one, the fraction clamped
// to 0 .. 1 for the tint. A fraction that is not a finite number (a maximum of 0) fills nothing
// and tints as empty; the text is still written. Parts left unset are skipped.
//
// Writing Value refreshes; `maxValue` is written directly by the owner, which then calls Refresh.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "Voltrik/UI/ProgressBar.h"

namespace Voltrik::UI {

class Bar : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.Bar";

    float maxValue = 0.0f;

    float Value() const { return value_; }
    void SetValue(float value);
    void Refresh();

    // The text Refresh writes for a number: plain decimal, the shortest that reads back exactly;
    // "NaN", "Infinity" and "-Infinity" for the values that have no digits.
    static std::string FormatNumber(float value);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    // Authored.
    engine::Ref<engine::Text> text;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Image> bar;
    engine::Color fullColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color emptyColor{1.0f, 0.0f, 0.0f, 1.0f};

private:
    float value_ = 0.0f;
};

}  // namespace Voltrik::UI
