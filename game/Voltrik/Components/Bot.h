#pragma once
// Bot: the controller of an enemy unit, on the unit's own object. Once per frame a concrete bot
// looks for a unit of another fraction within `scanRange`, turns its unit toward it, keeps a
// battle distance and fires its primary items inside `shotRange`. Spawners overwrite the three
// public fields of the bots they create.
//
// The enemy scan is the shared one (EnemyScan) with the bot's own unit as the owner: colliders
// overlapping a sphere of radius `scanRange` around the bot on `layerMask`, at most `scanNumber`
// of them, walked in physics order; the first one linked to a unit of a different fraction wins.
//
// Content: { "type": "...", "scanRange": 30, "scanNumber": 20, "shotRange": 30, "layerMask": 256 }
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "Voltrik/Components/Controller.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik::Components {

class Bot : public Controller {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Bot";
    // The most colliders one scan may collect; content holds 0 to this many.
    static constexpr int MaxScanNumber = 1024;

    float scanRange = 30.0f;
    int scanNumber = 20;
    float shotRange = 30.0f;

    engine::LayerMask GetLayerMask() const { return layerMask; }
    void SetLayerMask(engine::LayerMask mask) { layerMask = mask; }
    // The controlled unit, fetched from the bot's own object at start; null before.
    Unit* ControlledUnit() const { return unit.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    // Takes the unit on the same object.
    void Start() override;

    // The first enemy of the controlled unit within scan range, or null.
    Unit* ScanForEnemy() const;
    // Every rotatable socket of the unit, primary list first, then secondary, looks at `point`.
    void TurnSockets(const glm::vec3& point) const;

    engine::LayerMask layerMask;
    engine::Ref<Unit> unit;
};

}  // namespace Voltrik::Components
