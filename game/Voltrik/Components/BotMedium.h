#pragma once
// BotMedium: keeps one target until it is destroyed or at least `scanRange` away after a frame
// (searching scans every frame; tracking never scans). It aims with a lead: with its primary gun
// (the first primary socket holding exactly a Gun, not a subclass) it takes the gun's
// `shotImpulse` as the projectile's speed and aims where the target will be when a shot arrives.
// It drives forward when farther than 0.9 x `shotRange`, backward when closer than 0.8 x
// `shotRange`, and holds still in between (both edges included). It uses its primary items
// inside shot range and its secondary items whenever it has a target. Without a primary gun it
// computes no aim point (the last one, at first zero, stays) and still moves and fires.
//
// Content: the Bot fields.
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "Voltrik/Components/Bot.h"
#include "Voltrik/Objects/Items/Guns/Gun.h"

namespace Voltrik::Components {

class BotMedium : public Bot {
public:
    static constexpr const char* ClassName = "Voltrik.Components.BotMedium";

    Unit* Target() const { return target.Get(); }
    const glm::vec3& Direction() const { return direction; }
    const glm::vec3& AimPoint() const { return aimPoint; }
    // The 3D distance to the target; +infinity without one.
    double Distance() const { return distance; }
    Gun* PrimaryGun() const { return primaryGun.Get(); }

protected:
    // Takes the unit and its primary gun.
    void Start() override;
    void Update() override { Think(); }
    // One frame of the bot's work: scan or keep the target, lead, move, fire, and drop a target at
    // scan range. Does nothing without a unit.
    void Think();

private:
    engine::Ref<Unit> target;
    glm::vec3 direction{0.0f};
    glm::vec3 aimPoint{0.0f};
    double distance = std::numeric_limits<double>::infinity();
    engine::Ref<Gun> primaryGun;
};

}  // namespace Voltrik::Components
