#pragma once
// Autopilot: a controller that plays the hero by itself, for soak runs, scenario tests and an
// attract mode. In a fight it is a medium bot (one tracked enemy, lead, the shot-range bands,
// primary items inside shot range, secondary items at any target); otherwise, and once a fight
// has lasted `fightTimeout` seconds, it travels along a way over the level's ground (NavGrid) to
// its destination, still firing at whatever it tracks. A fight's move that would take it off the
// ground it can travel (over a ledge, out of the level) is not made: it brakes instead. When it has not moved `stuckDistance`
// within `stuckSeconds` it makes the nodes about the one it was heading for dearer and plans
// again. At the destination (within `arrivalRadius`, measured horizontally) it stops. All timing
// is counted in scaled frame time: a seeded run is reproducible.
//
// Put it on the hero's object and call Init with the level's generator before its first frame:
// the destination is a Level1Generator's exit cell, and the ground the generator's grid box.
// The scan layers default to those of the hero's own colliders (the units' layers), the ground
// layers to its first hover's.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "Voltrik/Components/BotMedium.h"
#include "Voltrik/Components/NavGrid.h"
#include "Voltrik/Locations/LocationGenerator.h"

namespace Voltrik::Components {

class Autopilot : public BotMedium {
public:
    static constexpr const char* ClassName = "Voltrik.Components.Autopilot";

    // A shorter shot range than a bot's: the hero holds 16 to 18 units off, well inside its
    // bullets' reach, and does not back off across half the level.
    Autopilot() { shotRange = 20.0f; }

    float fightTimeout = 20.0f;
    float arrivalRadius = 1.0f;
    float stuckSeconds = 1.5f;
    float stuckDistance = 0.5f;
    // The lattice of the ground samples and the highest step between two of them a unit climbs.
    float gridSpacing = 1.0f;
    float maxStep = 0.9f;
    // Ground layers; 0 takes the hero's first hover's layers (or the default layer).
    int groundMask = 0;

    // Heads for the exit of `generator` when it is a Level1Generator, over its grid box; with
    // anything else (or null) there is nowhere to go and the autopilot only fights.
    void Init(Locations::LocationGenerator* generator);
    // Heads for `destination` over the ground in the box [lowest, highest].
    void SetDestination(const glm::vec3& destination, const glm::vec3& lowest, const glm::vec3& highest);

    bool HasDestination() const { return hasDestination_; }
    const glm::vec3& Destination() const { return destination_; }
    bool Arrived() const { return arrived_; }
    // The way being followed and how many times one was planned.
    const std::vector<glm::vec3>& Path() const { return path_; }
    int Plans() const { return plans_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    void BuildGrid();
    // Stops a fight's move that would leave the ground it can travel (off a ledge, into a wall).
    void KeepOnGround(Unit& own);
    void Navigate(Unit& own);
    void Replan(const glm::vec3& position);

    bool hasDestination_ = false;
    bool gridBuilt_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 lowest_{0.0f};
    glm::vec3 highest_{0.0f};
    bool arrived_ = false;
    NavGrid grid_;
    std::vector<glm::vec3> path_;
    std::size_t waypoint_ = 0;
    int plans_ = 0;
    float stuckClock_ = 0.0f;
    glm::vec3 stuckAnchor_{0.0f};
    engine::Ref<Unit> foughtTarget_;
    float fightTime_ = 0.0f;
};

}  // namespace Voltrik::Components
