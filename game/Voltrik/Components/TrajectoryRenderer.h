#pragma once
// TrajectoryRenderer: draws a ballistic arc through the LineRenderer on its own object (fetched
// when the component wakes; without one it logs an error and draws nothing). SetTrajectory puts
// `pointsNumber` points at t = i * duration / pointsNumber, i = 0 .. pointsNumber - 1, along
// origin + velocity t + gravity t^2 / 2 with the physics gravity, so the arc ends one step short
// of `duration`. Nothing calls it every frame: aiming displays call it when their aim changes.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace Voltrik::Components {

class TrajectoryRenderer : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Components.TrajectoryRenderer";
    // Content may ask for at most this many points.
    static constexpr int MaxPoints = 10000;

    int pointsNumber = 50;
    float duration = 3.0f;

    // Replaces the drawn arc; zero (or, from code, negative) points give an empty line.
    void SetTrajectory(const glm::vec3& origin, const glm::vec3& velocity);

    engine::LineRenderer* LineRenderer() const { return lineRenderer.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
};

}  // namespace Voltrik::Components
