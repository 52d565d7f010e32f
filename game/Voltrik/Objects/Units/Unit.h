#pragma once
// Unit: an Obj that fights. It has hit points, a target horizontal speed, a facing and two lists
// of item sockets it uses on command. It is driven only through its rigid body: each physics step
// it pushes toward `baseSpeed` along its move direction (velocity change
// moveDirection * (baseSpeed - s), s the horizontal speed), turns instantly to its look
// direction, and brakes with the quadratic horizontal drag h * (-horizontalDrag * s) as an instant
// velocity change. In the first frame it is at or below 0 hit points it destroys itself and leaves
// its explosion, coloured in its colour.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "Voltrik/Components/ItemSocket.h"
#include "Voltrik/Components/Sleeper.h"
#include "Voltrik/Objects/Obj.h"

namespace Voltrik {

class Unit : public Obj {
public:
    static constexpr const char* ClassName = "Voltrik.Unit";

    float baseHp = 100.0f;
    float hp = 100.0f;
    float baseSpeed = 3.0f;
    std::vector<engine::Ref<Components::ItemSocket>> primarySockets;
    std::vector<engine::Ref<Components::ItemSocket>> secondarySockets;
    // The unit's sleeping component; the game manager switches it off on the hero.
    engine::Ref<Components::Sleeper> sleeper;

    using Obj::SetColor;
    // The map figure takes `color`; every renderer's own material gets only the emission colour,
    // its base colour stays as authored.
    void SetColor(const engine::Color& color) override;

    // Full hit points, and the colour applied again.
    void ResetValues();
    // The desired movement in world space; its length scales the drive and is kept as given.
    void Move(const glm::vec3& direction) { moveDirection = direction; }
    // The facing; a zero vector (squared length below 1e-10) keeps the previous one.
    void Rotate(const glm::vec3& direction);
    // Use every item of the primary (secondary) sockets in list order; empty sockets are skipped.
    void UsePrimary();
    void UseSecondary();

    // Controllers write the move direction directly.
    glm::vec3 moveDirection{0.0f};
    const glm::vec3& LookDirection() const { return lookDirection_; }
    // The drag of the last physics step.
    const glm::vec3& DragForce() const { return dragForce_; }
    float HorizontalDrag() const { return horizontalDrag_; }
    void SetHorizontalDrag(float drag) { horizontalDrag_ = drag; }
    void SetExplosionPrefab(engine::Prefab<engine::ParticleSystem> prefab) { explosionPrefab_ = std::move(prefab); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Destroys the unit's object (removed at the end of the frame) and leaves the explosion.
    void Death();

private:

    float horizontalDrag_ = 0.02f;
    engine::Prefab<engine::ParticleSystem> explosionPrefab_;
    glm::vec3 lookDirection_{0.0f, 0.0f, 1.0f};
    glm::vec3 dragForce_{0.0f};
};

}  // namespace Voltrik
