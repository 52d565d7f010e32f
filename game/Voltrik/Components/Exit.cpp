#include "Voltrik/Components/Exit.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "Voltrik/Components/ObjectLink.h"
#include "Voltrik/Managers/GameManager.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik {

namespace {
// The unit a collider's link names, or an unset reference. The handle is kept even for a unit
// that is gone, so that a leave still finds its entry.
engine::Ref<Unit> LinkedUnit(const engine::Collider& collider) {
    const auto* link = collider.gameObject()->GetComponent<Components::ObjectLink>();
    if (!link || !link->target.IsSet()) return {};
    engine::Object* target = link->target.Get();
    if (target && !dynamic_cast<Unit*>(target)) return {};
    return engine::Ref<Unit>::FromHandle(link->target.Handle());
}

// Gone, or marked for destruction itself or through an object above it.
bool IsGoing(const Unit* unit) {
    if (!unit || unit->IsDestroyPending()) return true;
    for (const engine::GameObject* go = unit->gameObject(); go; go = go->parent())
        if (go->IsDestroyPending()) return true;
    return false;
}
}  // namespace

int Exit::EmissionColor() {
    static const int id = engine::Shader::PropertyToID("_EmissionColor");
    return id;
}

engine::Color Exit::ChargeColor() const {
    const float t = std::clamp(charge / ExitCharge, 0.0f, 1.0f);
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    return {initialColor.r + (white.r - initialColor.r) * t, initialColor.g + (white.g - initialColor.g) * t,
            initialColor.b + (white.b - initialColor.b) * t, initialColor.a + (white.a - initialColor.a) * t};
}

void Exit::Start() {
    // `units` starts empty and is not cleared here: a unit standing in the zone when it appears is
    // reported by the physics step that runs before this frame's Start.
    renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer)
        throw engine::InvalidOperation("[" + gameObject()->GetName() +
                                       "][Exit] No renderer on the exit's object; its glow shows the charge");
    initialColor = renderer->material()->GetColor(EmissionColor());
}

void Exit::Update() {
    DropDestroyedUnits();
    const float dt = engine::Time::deltaTime;
    if (HeroFractionInside()) {
        charge = charge < ExitCharge ? charge + dt : ExitCharge;
    } else {
        charge = charge > 0.0f ? charge - dt : 0.0f;
    }
    if (engine::Renderer* glow = renderer.Get()) glow->material()->SetColor(EmissionColor(), ChargeColor());
    if (charge >= ExitCharge) {
        StartLevelChange();
        charge = 0.0f;
    }
}

void Exit::StartLevelChange() {
    Managers::MainManager::LoadLevel().WithName("Exit.LevelChange").Forget();
}

void Exit::OnTriggerEnter(engine::Collider& other) {
    engine::Ref<Unit> unit = LinkedUnit(other);
    if (unit.IsSet()) units.push_back(unit);
}

void Exit::OnTriggerExit(engine::Collider& other) {
    const engine::Ref<Unit> unit = LinkedUnit(other);
    if (!unit.IsSet()) return;
    if (auto it = std::find(units.begin(), units.end(), unit); it != units.end()) units.erase(it);
}

void Exit::DropDestroyedUnits() {
    std::erase_if(units, [](const engine::Ref<Unit>& ref) { return IsGoing(ref.Get()); });
}

bool Exit::HeroFractionInside() const {
    return std::any_of(units.begin(), units.end(),
                       [](const engine::Ref<Unit>& ref) { return ref.Get() && ref->fraction == Managers::GameManager::HeroFraction; });
}

}  // namespace Voltrik
