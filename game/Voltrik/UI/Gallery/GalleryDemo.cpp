/*
 * Drives the gallery's widgets through their own public calls and copies their state into labels.
 * Start sets the opening state; each Update then restarts the fill when it has ended, moves the
 * value bar along a cosine and refreshes the readouts. The cancellation source ties the running
 * fill to the time the demo is enabled.
 */
#include "Voltrik/UI/Gallery/GalleryDemo.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void GalleryDemo::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("progressBar", progressBar);
    v.Field("progressSeconds", progressSeconds, engine::FieldRule::NonNegative());
    v.Field("bar", bar);
    // Must stay above 0 because Update divides by it; progressSeconds may be 0.
    v.Field("barSeconds", barSeconds, engine::FieldRule::Positive());
    v.Field("select", select);
    v.Field("toggles", toggles);
    v.Field("switchAtStart", switchAtStart);
    v.Field("toggleLabels", toggleLabels);
    v.Field("sticks", sticks);
    v.Field("stickLabels", stickLabels);
    v.Field("screenLabel", screenLabel);
    v.Field("scaler", scaler);
}

void GalleryDemo::Start() {
    if (Select* s = select.Get()) s->Switch(true);
    for (const engine::Ref<Toggle>& t : switchAtStart)
        if (Toggle* toggle = t.Get()) toggle->Switch();
    Readouts();
}

void GalleryDemo::Update() {
    // No task exists before the first frame, which starts a fill; after that a running one is left
    // to finish.
    if (ProgressBar* p = progressBar.Get(); p && (!fill_.IsValid() || fill_.IsDone())) {
        // Heads for the farther end: from 0.3 it fills to 1, from 1 it empties to 0.
        fillTarget_ = p->Progress() < 0.5f ? 1.0f : 0.0f;
        fill_ = p->Animate(fillTarget_, progressSeconds, cts_.Token());
    }
    time_ += engine::Time::deltaTime;
    if (Bar* b = bar.Get()) {
        // With 8 seconds and a maximum of 100, time 0 gives phase 0 and value 100, 2 s gives 0.25
        // and 50, 4 s gives 0.5 and 0; at 8 s the phase wraps to 0 and the bar is full again.
        const float phase = std::fmod(time_ / barSeconds, 1.0f);
        const float level = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
        const float value = std::round(b->maxValue * level);
        // Rounding keeps the value equal over many frames, and skipping those avoids rewriting the
        // text and tint.
        if (value != b->Value()) b->SetValue(value);
    }
    Readouts();
}

void GalleryDemo::Readouts() {
    // Toggles and labels pair by index; the shorter list ends the loop, and a pair with an unset
    // half is skipped.
    for (std::size_t i = 0; i < toggles.size() && i < toggleLabels.size(); ++i) {
        Toggle* t = toggles[i].Get();
        engine::Text* label = toggleLabels[i].Get();
        if (t && label) label->SetText(t->State() ? "on" : "off");
    }
    for (std::size_t i = 0; i < sticks.size() && i < stickLabels.size(); ++i) {
        TouchAxis* stick = sticks[i].Get();
        engine::Text* label = stickLabels[i].Get();
        if (!stick || !label) continue;
        char text[48];
        std::snprintf(text, sizeof text, "x %+.2f   y %+.2f", static_cast<double>(stick->value.x),
                      static_cast<double>(stick->value.y));
        label->SetText(text);
    }
    if (engine::Text* label = screenLabel.Get()) {
        // Without a scaler the readout reports a scale of 1.00.
        const float scale = scaler ? scaler->scaleFactor : 1.0f;
        char text[96];
        std::snprintf(text, sizeof text, "%d x %d px at %.0f dpi, UI scale %.2f", engine::Screen::width,
                      engine::Screen::height, static_cast<double>(engine::Screen::dpi), static_cast<double>(scale));
        label->SetText(text);
    }
}

void GalleryDemo::OnDisable() {
    cts_.Cancel();
    // A cancelled source stays cancelled, so a fresh one is needed for fills started after the
    // demo is enabled again.
    cts_ = engine::CancellationTokenSource();
}

void GalleryDemo::OnDestroy() { cts_.Cancel(); }

}  // namespace Voltrik::UI
