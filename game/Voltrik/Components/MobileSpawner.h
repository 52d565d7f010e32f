#pragma once
// MobileSpawner: an item that creates a unit at its muzzle each time it is used and reloaded,
// once every `reloadDuration` seconds at most. The new unit takes its owner's fraction and colour
// and then the `mods` (Spawner::Modify), so a spawner carried by the hero makes units of the
// hero's side. Without an owner it has no side to give and creates nothing.
//
// Reload: each frame a positive `reloadTime` is counted down by the frame time (it may go below
// 0); a negative one is set to 0. It may spawn when `reloadTime` is at or below 0.
//
// Content: { "type": "Voltrik.Components.MobileSpawner", "owner": "<unit id>",
//   "unitPrefab": "Units/BotEasy", "reloadDuration": 2, "socket": "<transform id>", "mods": [...] }
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "Voltrik/Objects/Items/Item.h"
#include "Voltrik/Objects/Units/Spawner/Spawner.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik::Components {

class MobileSpawner : public Item {
public:
    static constexpr const char* ClassName = "Voltrik.Components.MobileSpawner";

    engine::Ref<Unit> owner;
    engine::Prefab<Unit> unitPrefab;
    float reloadDuration = 2.0f;
    // Position and rotation of new units; the spawner's own transform when absent.
    engine::Ref<engine::Transform> socket;
    std::vector<Spawner::Mod> mods;

    float ReloadTime() const { return reloadTime; }

    // Creates one unit when there is a template and an owner and the spawner is reloaded.
    void Use() override;
    // The frame's reload countdown.
    void Reload();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override { Reload(); }

private:
    float reloadTime = 0.0f;
};

}  // namespace Voltrik::Components
