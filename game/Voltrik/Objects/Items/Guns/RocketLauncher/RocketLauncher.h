#pragma once
// RocketLauncher: a turret item with several launch tubes; Use does nothing. Each frame it counts
// its reload down, takes the first enemy of its owner in a sphere of `scanRange` (EnemyScan),
// turns horizontally toward it with its tubes raised by 30 degrees (the hinge turned -30 degrees
// about its x axis), or returns launcher and hinge to their authored pose without a target. When
// reloaded with a target it launches a homing rocket from the first ready tube in `sockets` and
// reloads for `reloadDuration`; when no tube is ready nothing happens and its own timer is not
// restarted. With n tubes it fires every `reloadDuration` while tubes are ready, then at most n
// rockets per tube reload.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "Voltrik/Objects/Items/Guns/RocketLauncher/RocketSocket.h"
#include "Voltrik/Objects/Items/Item.h"
#include "Voltrik/Objects/Projectiles/Rocket/Rocket.h"
#include "Voltrik/Objects/Units/Unit.h"

namespace Voltrik {

class RocketLauncher : public Item {
public:
    static constexpr const char* ClassName = "Voltrik.RocketLauncher";
    // How far the hinge raises the tubes toward a target, in degrees.
    static constexpr float TubeElevation = 30.0f;

    engine::Ref<Unit> owner;
    engine::Prefab<Rocket> projectilePrefab;
    float reloadDuration = 0.2f;
    float shotImpulse = 10.0f;
    engine::Ref<engine::Transform> socketsHinge;
    std::vector<engine::Ref<RocketSocket>> sockets;
    float scanRange = 30.0f;
    int scanNumber = 20;
    engine::LayerMask layerMask;

    // A turret acts on its own.
    void Use() override {}

    Unit* Target() const { return target_.Get(); }
    const glm::vec3& Direction() const { return direction_; }
    float ReloadTime() const { return reloadTime_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    void Attack();

    engine::Ref<Unit> target_;
    glm::vec3 direction_{0.0f};
    float reloadTime_ = 0.0f;
};

}  // namespace Voltrik
