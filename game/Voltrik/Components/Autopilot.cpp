#include "Voltrik/Components/Autopilot.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Components/Hover.h"
#include "Voltrik/Locations/Level1Generator.h"

namespace Voltrik::Components {

namespace {
glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// How far off its way a unit may drift (pushed in a fight, knocked by a shot) before the way is
// planned again, in lattice steps.
constexpr float OffPathSteps = 3.0f;
// What a node where the unit got stuck costs more to enter, in lattice steps.
constexpr float StuckCostSteps = 25.0f;
}  // namespace

void Autopilot::Init(Locations::LocationGenerator* generator) {
    auto* level = dynamic_cast<Locations::Level1Generator*>(generator);
    if (!level) {
        hasDestination_ = false;
        return;
    }
    const glm::vec3 half = level->GridStep() * glm::vec3(level->locationSize) * 0.5f;
    const glm::vec3 centre = level->transform()->Position();
    SetDestination(level->CellCenter(level->ExitCell()), centre - half, centre + half);
}

void Autopilot::SetDestination(const glm::vec3& destination, const glm::vec3& lowest, const glm::vec3& highest) {
    hasDestination_ = true;
    gridBuilt_ = false;
    arrived_ = false;
    destination_ = destination;
    lowest_ = lowest;
    highest_ = highest;
    path_.clear();
    waypoint_ = 0;
}

void Autopilot::Start() {
    BotMedium::Start();
    const Unit* own = unit.Get();
    if (!own) return;
    if (layerMask.value == 0) {
        for (const engine::Ref<engine::Collider>& collider : own->colliders)
            if (collider) layerMask.value |= 1 << collider->gameObject()->layer;
    }
    if (groundMask == 0) {
        const Hover* hover = own->gameObject()->GetComponent<Hover>();
        groundMask = hover && hover->layerMask.value != 0 ? hover->layerMask.value : 1;
    }
    stuckAnchor_ = transform()->Position();
}

void Autopilot::Update() {
    Unit* own = unit.Get();
    if (!own) return;
    Think();

    Unit* enemy = Target();
    if (enemy && enemy == foughtTarget_.Get()) {
        fightTime_ += engine::Time::deltaTime;
    } else {
        foughtTarget_ = enemy;
        fightTime_ = 0.0f;
    }
    const bool fighting = enemy && Distance() < shotRange && fightTime_ < fightTimeout;
    if (fighting) {
        KeepOnGround(*own);
        // The fight moves it about: the stuck check starts over once it travels again.
        stuckAnchor_ = transform()->Position();
        stuckClock_ = 0.0f;
        return;
    }
    Navigate(*own);
}

void Autopilot::BuildGrid() {
    if (gridBuilt_ || !hasDestination_) return;
    grid_.Build(lowest_, highest_, gridSpacing, maxStep, groundMask);
    gridBuilt_ = true;
}

void Autopilot::KeepOnGround(Unit& own) {
    BuildGrid();
    if (!gridBuilt_ || grid_.Empty()) return;
    // A medium bot drives along its own axes whatever lies there; the hero stops at a ledge.
    const glm::vec3 position = transform()->Position();
    const glm::vec3 step = Flat(own.moveDirection);
    const float length = glm::length(step);
    if (length < 1e-4f) return;
    const glm::vec3 next = position + step / length * grid_.Spacing();
    const bool offLevel = next.x < lowest_.x || next.x > highest_.x || next.z < lowest_.z || next.z > highest_.z;
    const glm::ivec2 here = grid_.NodeAt(position);
    const glm::ivec2 ahead = grid_.NodeAt(next);
    if (!offLevel && (ahead == here || grid_.Connected(here, ahead))) return;
    // Stopping the drive is not enough, the unit would drift on: the drive's velocity change,
    // moveDirection * (baseSpeed - s), is made to cancel the horizontal velocity in one step.
    own.moveDirection = glm::vec3(0.0f);
    const engine::Rigidbody* body = own.rigidBody.Get();
    if (!body) return;
    const glm::vec3 drift = Flat(body->velocity());
    const float headroom = own.baseSpeed - glm::length(drift);
    if (headroom > 1e-3f) own.moveDirection = -drift / headroom;
}

void Autopilot::Navigate(Unit& own) {
    own.moveDirection = glm::vec3(0.0f);
    if (!hasDestination_) return;
    const glm::vec3 position = transform()->Position();
    if (glm::length(Flat(destination_ - position)) <= arrivalRadius) {
        arrived_ = true;
        return;
    }
    arrived_ = false;
    if (!gridBuilt_) {
        BuildGrid();
    }
    if (waypoint_ >= path_.size() ||
        glm::length(Flat(path_[waypoint_] - position)) > OffPathSteps * grid_.Spacing() + arrivalRadius)
        Replan(position);
    // Nodes already within reach are passed without stopping at them.
    while (waypoint_ < path_.size() && glm::length(Flat(path_[waypoint_] - position)) < grid_.Spacing())
        ++waypoint_;
    const glm::vec3 towards = waypoint_ < path_.size() ? path_[waypoint_] : destination_;
    const glm::vec3 heading = Flat(towards - position);
    const float length = glm::length(heading);
    if (length > 1e-4f) {
        own.moveDirection = heading / length;
        // While it tracks an enemy its facing stays on the enemy; rotatable sockets aim anyway.
        if (!Target()) own.Rotate(own.moveDirection);
    }

    stuckClock_ += engine::Time::deltaTime;
    if (stuckClock_ < stuckSeconds) return;
    if (glm::length(Flat(position - stuckAnchor_)) < stuckDistance && waypoint_ < path_.size()) {
        // The whole neighbourhood: what blocks a body is wider than one node.
        const glm::ivec2 blocked = grid_.NodeAt(path_[waypoint_]);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) grid_.Penalise(blocked + glm::ivec2(dx, dz), StuckCostSteps * grid_.Spacing());
        Replan(position);
    }
    stuckAnchor_ = position;
    stuckClock_ = 0.0f;
}

void Autopilot::Replan(const glm::vec3& position) {
    path_ = grid_.FindPath(position, destination_);
    waypoint_ = 0;
    ++plans_;
}

void Autopilot::Reflect(engine::FieldVisitor& v) {
    BotMedium::Reflect(v);
    v.Field("fightTimeout", fightTimeout, engine::FieldRule::NonNegative());
    v.Field("arrivalRadius", arrivalRadius, engine::FieldRule::NonNegative());
    v.Field("stuckSeconds", stuckSeconds, engine::FieldRule::NonNegative());
    v.Field("stuckDistance", stuckDistance, engine::FieldRule::NonNegative());
    v.Field("gridSpacing", gridSpacing, engine::FieldRule::Positive());
    v.Field("maxStep", maxStep, engine::FieldRule::NonNegative());
    v.Field("groundMask", groundMask);
}

}  // namespace Voltrik::Components
