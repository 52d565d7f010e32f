#pragma once
// Exit: the level's goal, a trigger zone on an object with a renderer. Units come in through their
// linked colliders (a collider whose object carries an ObjectLink to a Unit); a unit is listed
// once per linked collider inside and leaves the list with the last of them.
//
// Every frame, while a listed unit is of the hero's fraction ("green"), the charge rises by the
// frame time up to ExitCharge (5 s), otherwise it falls to 0; a frame may overshoot either end by
// its own time and the next one clamps it. The renderer's emission blends linearly from the
// colour it had at start (charge 0) to white (full charge). In the frame the charge reaches
// ExitCharge, the exit starts the next level (MainManager::LoadLevel, not awaited) and starts
// again from 0, so each full charge starts exactly one level change.
//
// A unit already standing in the zone when the exit appears counts from the first step.
// A unit destroyed inside the zone gets no leave event; it stops counting (and leaves the list)
// from the frame it is marked for destruction.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

class Exit : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Exit";
    // The full charge, in seconds.
    static constexpr float ExitCharge = 5.0f;

    // Shader property id of "_EmissionColor".
    static int EmissionColor();

    // The renderer on the exit's own object and its emission colour, both taken at start.
    engine::Ref<engine::Renderer> renderer;
    engine::Color initialColor{0.0f, 0.0f, 0.0f, 0.0f};
    float charge = 0.0f;
    std::vector<engine::Ref<Unit>> units;

    // The emission at `charge`: initialColor blended toward white by charge / ExitCharge,
    // clamped to 0..1.
    engine::Color ChargeColor() const;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Starts the level change without waiting for it.
    virtual void StartLevelChange();

private:
    void DropDestroyedUnits();
    bool HeroFractionInside() const;
};

}  // namespace Voltrik
