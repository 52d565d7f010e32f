#pragma once
// Spawner: a stationary unit that creates its template object at its own position and rotation
// every `spawnPeriod` seconds while its spawn area is free. Each frame it checks a sphere of
// `restrictedRadius` on `layerMask` (its own `spawnCollider` aside): anything there blocks it, and
// while blocked it shows `disabledColor` with a black emission, switches its spawn collider off
// and its timer stands still. While free it shows its own colour (base and emission), switches
// the collider on and counts down; the timer is tested before it is counted, so with frames of
// length dt two spawns lie ceil(spawnPeriod / dt) + 1 frames apart. A spawner killed in the frame
// its timer runs out still spawns in that frame.
//
// Every object it creates takes its fraction and colour and then its `mods` (see Modify). It has
// hit points and dies like any unit.
//
// Content: the Unit fields plus
//   "spawnedObject": "Units/BotEasy", "spawnPeriod": 5, "restrictedRadius": 1, "layerMask": 256,
//   "disabledColor": [0.8, 0.8, 0.8, 0.5], "spawnCollider": "<id of a sphere collider>",
//   "mods": [{ "type": "Hp", "value": 50 }, { "type": "ScanRange", "value": 40 }]
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/EnumEntry.h"
#include "Voltrik/Objects/Obj.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

class Spawner : public Unit {
public:
    static constexpr const char* ClassName = "Voltrik.Spawner";
    // Colliders one check of the spawn area collects; the rest are not looked at.
    static constexpr int AreaBufferSize = 10;

    // The field a modification sets on a created object.
    enum class ModType : int {
        ScanRange = 0,   // its bot's scanRange
        ScanNumber = 1,  // its bot's scanNumber, the value truncated toward zero
        ShotRange = 2,   // its bot's shotRange
        Hp = 3,          // the unit's baseHp and hp, both
        Speed = 4,       // the unit's baseSpeed
    };
    friend std::span<const engine::EnumEntry> EnumEntries(ModType);

    // One modification: the value is set, not added or multiplied.
    struct Mod {
        ModType type = ModType::ScanRange;
        float value = 0.0f;
        // Content holds values the target field accepts: the bot's ranges and speeds 0 or more,
        // a scan number from 0 to Bot::MaxScanNumber.
        void Reflect(engine::FieldVisitor& visitor);
    };

    engine::Prefab<Obj> spawnedObject;
    float spawnPeriod = 5.0f;
    float restrictedRadius = 1.0f;
    engine::LayerMask layerMask;
    engine::Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    engine::Ref<engine::SphereCollider> spawnCollider;
    std::vector<Mod> mods;
    // Seconds to the next spawn, counted over free frames only.
    float spawnTimer = 0.0f;
    // Whether the spawn area was blocked this frame.
    bool occupied = false;

    // What every spawner does to the object it has just created, before the object starts:
    // fraction, then colour, then each mod in order. Bot mods act only when the object carries a
    // Bot; unit mods only when its exact class is Unit (a subclass, such as another spawner, is
    // not); other mods are skipped. A type outside ModType throws ArgumentOutOfRange, leaving the
    // fraction, the colour and the earlier mods applied and the later ones not.
    static void Modify(Obj& obj, const std::string& fraction, const engine::Color& color, const std::vector<Mod>& mods);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    // The unit's start, then its own colour as base and emission, and a full timer.
    void Start() override;
    // Replaces the unit's frame step: death when out of hit points (the rest of the frame still
    // runs), the spawn-area check, and the countdown or the spawn.
    void Update() override;

private:
    bool AreaOccupied() const;
    void Spawn();
};

}  // namespace Voltrik
