#pragma once
// FpsMeter: the frame rate on the Text of its own object. Each frame the smoothed frame time
// moves a tenth of the way towards this frame's real (unscaled) duration, and the label becomes
// 1 / smoothed rounded to whole frames per second ("60"); while the smoothed time is still 0 (no
// frame has taken any time yet) the label is left alone. Pausing the game does not stop it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Voltrik {

class FpsMeter : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "FpsMeter";

    // Smoothed frame time in seconds.
    float deltaTime = 0.0f;

    // The label for a smoothed frame time above 0.
    static std::string Format(float smoothedSeconds);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> fpsText;
};

}  // namespace Voltrik
