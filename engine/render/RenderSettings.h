#pragma once
// RenderSettings: a scene's ambient light and fog, as a component (usually on a "Lighting"
// object of the level). The most recently enabled one that is still enabled applies to every
// camera; with none, the ambient light is Defaults and there is no fog.
#include <array>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

inline std::span<const EnumEntry> EnumEntries(FogMode) {
    static constexpr std::array<EnumEntry, 3> e{{{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}}};
    return e;
}

class RenderSettings : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.RenderSettings";
    static constexpr Color DefaultAmbient{0.25f, 0.25f, 0.25f, 1.0f};

    Color ambientLight = DefaultAmbient;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog: none before the start distance, all colour from the end distance on.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // Exponential fog: the fraction of colour kept is exp(-density * distance) (squared inside
    // the exponent for ExponentialSquared).
    float fogDensity = 0.01f;

    // The settings in force, or null when no RenderSettings is enabled.
    static const RenderSettings* Active();

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
