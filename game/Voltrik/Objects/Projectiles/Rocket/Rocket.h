#pragma once
// Rocket: a projectile under continuous thrust. Besides the launch impulse, a mass-dependent
// force of forward * `flyForce` newtons acts on its body throughout its flight: it is applied in
// every physics step, so the thrust per second does not depend on the frame rate. From the frame
// its age reaches `launchTime` on, while its target exists, each frame turns it at once to look
// at the target; the thrust of the following steps then pushes toward the target, the current
// velocity is not redirected. Without a target, or once it is gone, the rocket keeps thrusting
// along its current facing.
#include "engine/core/Ref.h"
#include "Voltrik/Objects/Projectiles/Projectile.h"

namespace Voltrik {

class Rocket : public Projectile {
public:
    static constexpr const char* ClassName = "Voltrik.Rocket";

    float launchTime = 1.0f;
    float flyForce = 1.0f;

    using Projectile::Init;
    // Owner, target and launch impulse; call right after instantiating, before the start step.
    void Init(Unit* owner, Unit* target, float impulse);
    Unit* Target() const;

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Ref<Unit> target_;
};

}  // namespace Voltrik
