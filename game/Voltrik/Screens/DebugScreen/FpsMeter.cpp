#include "Voltrik/Screens/DebugScreen/FpsMeter.h"

#include <cstdio>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik {

void FpsMeter::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("deltaTime", deltaTime);
}

std::string FpsMeter::Format(float smoothedSeconds) {
    // Rounded, not rounded up: the smoothed time approaches a steady frame time from below and in
    // floats may never quite reach it, and 60 frames a second would read 61 for good. Fixed
    // notation of a double: a tiny frame time gives a long number, never an overflowing cast.
    const double fps = std::round(1.0 / static_cast<double>(smoothedSeconds));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", fps);
    return buffer;
}

void FpsMeter::Start() { fpsText = gameObject()->GetComponent<engine::Text>(); }

void FpsMeter::Update() {
    deltaTime += (engine::Time::unscaledDeltaTime - deltaTime) * 0.1f;
    engine::Text* label = fpsText.Get();
    if (label && deltaTime > 0.0f && std::isfinite(deltaTime)) label->SetText(Format(deltaTime));
}

}  // namespace Voltrik
