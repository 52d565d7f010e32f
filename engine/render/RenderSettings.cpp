/*
 * Keeps the enabled components in one list, oldest first, so the settings in force are the last
 * living entry; enabling appends, disabling removes, and a component enabled again moves to the
 * end.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {
std::vector<Ref<RenderSettings>>& enabledSettings() {
    static std::vector<Ref<RenderSettings>> s;
    return s;
}
}  // namespace

const RenderSettings* RenderSettings::Active() {
    const auto& s = enabledSettings();
    // With A enabled before B, B wins; once B is disabled or its reference reads null, the walk
    // goes on to A.
    for (auto it = s.rbegin(); it != s.rend(); ++it)
        if (const RenderSettings* r = it->Get()) return r;
    return nullptr;
}

void RenderSettings::OnEnable() { enabledSettings().push_back(Ref<RenderSettings>(this)); }

void RenderSettings::OnDisable() {
    auto& s = enabledSettings();
    const Ref<RenderSettings> self(this);
    s.erase(std::remove(s.begin(), s.end(), self), s.end());
}

void RenderSettings::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("ambientLight", ambientLight);
    v.Field("fog", fog);
    v.Field("fogMode", fogMode);
    v.Field("fogColor", fogColor);
    v.Field("fogStartDistance", fogStartDistance, FieldRule::NonNegative());
    v.Field("fogEndDistance", fogEndDistance, FieldRule::NonNegative());
    v.Field("fogDensity", fogDensity, FieldRule::NonNegative());
}

}  // namespace engine
