#pragma once
// Light: a directional light shining along its object's +z axis. Lit shaders use the first
// enabled light in a loaded scene (Light::main); a scene without one is lit by ambient light only.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class LightType { Directional = 0 };

inline std::span<const EnumEntry> EnumEntries(LightType) {
    static constexpr std::array<EnumEntry, 1> e{{{"Directional", 0}}};
    return e;
}

class Light : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Light";

    LightType type = LightType::Directional;  // authored as "lightType"
    Color color = Color::White();
    float intensity = 1.0f;

    // The light the renderer uses: the first one enabled that is still enabled; null if none.
    static Light* main();

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
