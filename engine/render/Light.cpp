/*
 * Keeps the enabled lights in the order they were enabled, so Light::main can return the first one
 * that still resolves.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {
std::vector<Ref<Light>>& enabledLights() {
    static std::vector<Ref<Light>> lights;
    return lights;
}
}  // namespace

Light* Light::main() {
    for (const Ref<Light>& l : enabledLights())
        if (Light* light = l.Get()) return light;
    return nullptr;
}

void Light::OnEnable() { enabledLights().push_back(Ref<Light>(this)); }

// Re-enabling appends at the back: with A and B enabled, switching A off and on again makes B the
// main light.
void Light::OnDisable() {
    auto& lights = enabledLights();
    const Ref<Light> self(this);
    // Erasing keeps the order of the remaining lights, which decides the next main light.
    lights.erase(std::remove(lights.begin(), lights.end(), self), lights.end());
}

void Light::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    // "type" names the component class in content files.
    v.Field("lightType", type);
    v.Field("color", color);
    v.Field("intensity", intensity, FieldRule::NonNegative());
}

}  // namespace engine
