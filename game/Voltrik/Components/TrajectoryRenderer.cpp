/*
 * Computes points along a free-fall curve and hands them to a line renderer. Awake() caches that
 * renderer, so SetTrajectory() has no effect before it has run.
 */
#include "Voltrik/Components/TrajectoryRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Components {

void TrajectoryRenderer::Awake() {
    lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    if (!lineRenderer)
        engine::Log::Error("[" + gameObject()->GetName() + "][TrajectoryRenderer] needs a " +
                           engine::LineRenderer::ClassName + " on the same object; the arc is not drawn");
}

void TrajectoryRenderer::SetTrajectory(const glm::vec3& origin, const glm::vec3& velocity) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // A negative count cast to size_t would ask for an enormous vector.
    const int count = std::max(pointsNumber, 0);
    std::vector<glm::vec3> points(static_cast<std::size_t>(count));
    // The check avoids a division by zero. The defaults give 3 / 50 = 0.06, so the last point lies
    // at 49 * 0.06 = 2.94.
    const float step = count > 0 ? duration / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = step * static_cast<float>(i);
        points[static_cast<std::size_t>(i)] = origin + velocity * t + 0.5f * engine::Physics::gravity * t * t;
    }
    line->SetPositions(points);
}

void TrajectoryRenderer::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("pointsNumber", pointsNumber, engine::FieldRule::Range(0, MaxPoints));
    v.Field("duration", duration);
}

}  // namespace Voltrik::Components
