/*
 * Runs a unit's life from first frame to death. Controllers only store a move direction and a
 * facing; FixedUpdate turns both into forces and a rotation on the next physics step, while Update
 * watches the hit points once a frame. Item use goes straight through the sockets, and the colour
 * set here is also the one the explosion takes.
 */
#include "Voltrik/Objects/Units/Unit.h"

#include <glm/geometric.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"

namespace Voltrik {

namespace {
const glm::vec3 Up{0.0f, 1.0f, 0.0f};

void UseAll(const std::vector<engine::Ref<Components::ItemSocket>>& sockets) {
    for (const auto& ref : sockets) {
        const Components::ItemSocket* socket = ref.Get();
        if (!socket) continue;
        if (Item* item = socket->item.Get()) item->Use();
    }
}
}  // namespace

void Unit::SetColor(const engine::Color& c) {
    if (engine::SpriteRenderer* figure = mapFigure.Get()) figure->color = c;
    for (const auto& ref : renderers)
        if (engine::Renderer* renderer = ref.Get()) renderer->material()->SetColor(EmissionColor(), c);
}

void Unit::ResetValues() {
    hp = baseHp;
    SetColor(color);
}

void Unit::Rotate(const glm::vec3& direction) {
    // 1e-10 is a squared length, so the cut is at a length of 0.00001; a shorter vector gives
    // LookRotation in FixedUpdate no heading.
    if (glm::dot(direction, direction) < 1e-10f) return;
    lookDirection_ = direction;
}

void Unit::UsePrimary() { UseAll(primarySockets); }

void Unit::UseSecondary() { UseAll(secondarySockets); }

void Unit::Start() {
    // FixedUpdate overwrites the rotation from this vector, so without this line a placed unit
    // would snap to the default facing along +Z.
    lookDirection_ = transform()->Forward();
    SetColor(color);
}

void Unit::Update() {
    if (hp <= 0.0f) Death();
}

void Unit::FixedUpdate() {
    engine::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    const float dt = engine::Time::fixedDeltaTime;
    const glm::vec3 v = body->velocity();
    const glm::vec3 h = v - glm::dot(v, Up) * Up;
    const float s = glm::length(h);
    // Dividing by dt cancels the step length: with baseSpeed 3, s = 1, a unit move direction and
    // dt = 0.02 the acceleration is 100, which adds 2 in one step. Above baseSpeed the factor
    // turns negative and pushes back.
    body->AddForce(moveDirection * (baseSpeed - s) / dt, engine::ForceMode::Acceleration);
    transform()->SetRotation(engine::Quaternion::LookRotation(lookDirection_, Up));
    // Uses the velocity read before the drive was added. At s = 3 and drag 0.02 the step takes off
    // 0.02 * 3 * 3 = 0.18, whatever dt is.
    dragForce_ = h * (-horizontalDrag_ * s);
    body->AddForce(dragForce_, engine::ForceMode::VelocityChange);
}

void Unit::Death() {
    // The object lasts until the end of the frame, so its transform can still place the explosion
    // below.
    engine::Object::Destroy(gameObject());
    if (!explosionPrefab_) return;
    engine::ParticleSystem* explosion =
        engine::Instantiate(explosionPrefab_, transform()->Position(), transform()->Rotation());
    if (explosion) explosion->startColor = color;
}

void Unit::Reflect(engine::FieldVisitor& v) {
    Obj::Reflect(v);
    v.Field("baseHp", baseHp);
    // Not derived from baseHp: only ResetValues copies one into the other.
    v.Field("hp", hp);
    v.Field("baseSpeed", baseSpeed, engine::FieldRule::NonNegative());
    // A negative drag would turn the brake in FixedUpdate into a push along the motion.
    v.Field("horizontalDrag", horizontalDrag_, engine::FieldRule::NonNegative());
    v.Field("explosionPrefab", explosionPrefab_);
    v.Field("primarySockets", primarySockets);
    v.Field("secondarySockets", secondarySockets);
    v.Field("sleeper", sleeper);
}

}  // namespace Voltrik
