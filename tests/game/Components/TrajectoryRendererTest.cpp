// The ballistic arc: its points under the physics gravity, the point counts that give short or
// empty lines, and content that asks for an impossible arc.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "Voltrik/Components/TrajectoryRenderer.h"

namespace engine_test {
namespace {

using Voltrik::Components::TrajectoryRenderer;

class TrajectoryRendererTest : public EngineTest {
protected:
    // The line renderer goes on first, because the arc draws into the one on its own object.
    TrajectoryRenderer* MakeArc() {
        engine::GameObject* go = engine::GameObject::Create("Aim");
        go->AddComponent<engine::LineRenderer>();
        return go->AddComponent<TrajectoryRenderer>();
    }
};

TEST_F(TrajectoryRendererTest, PointsFollowTheBallisticFormulaUnderThePhysicsGravity) {
    TrajectoryRenderer* arc = MakeArc();
    EXPECT_EQ(arc->pointsNumber, 50);
    EXPECT_FLOAT_EQ(arc->duration, 3.0f);
    // The pull along z makes the test fail if only the y part of gravity is used.
    engine::Physics::gravity = {0.0f, -10.0f, 1.0f};
    const glm::vec3 origin{1, 2, 3};
    const glm::vec3 velocity{4, 10, -2};
    arc->SetTrajectory(origin, velocity);
    const engine::LineRenderer* line = arc->LineRenderer();
    ASSERT_EQ(line->positionCount(), 50);
    for (int i : {0, 1, 17, 49}) {
        SCOPED_TRACE(i);
        // The step is the duration over the point count, 3 / 50 = 0.06, so point 0 is the origin
        // itself.
        const float t = 0.06f * static_cast<float>(i);
        const glm::vec3 expected = origin + velocity * t + 0.5f * glm::vec3(0, -10, 1) * t * t;
        const glm::vec3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, expected.x, 1e-4f);
        EXPECT_NEAR(p.y, expected.y, 1e-4f);
        EXPECT_NEAR(p.z, expected.z, 1e-4f);
    }
    // One step short of the duration: t = 2.94 at the last point.
    EXPECT_NEAR(line->GetPosition(49).y, 2.0f + 29.4f - 5.0f * 2.94f * 2.94f, 1e-3f);
}

TEST_F(TrajectoryRendererTest, EachCallReplacesTheLineAndNoPointsGiveAnEmptyLine) {
    TrajectoryRenderer* arc = MakeArc();
    // Leaves a full line of 50 points behind, so each shorter case below has to replace it.
    arc->SetTrajectory({0, 0, 0}, {1, 1, 1});
    struct Case {
        int points;
        int count;
    };
    // One point gives just the origin, and a negative count is treated like zero.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-4, 0}}) {
        SCOPED_TRACE(c.points);
        // Set directly on the component, so a negative count gets past the check made when content
        // is loaded.
        arc->pointsNumber = c.points;
        arc->SetTrajectory({5, 6, 7}, {1, 0, 0});
        ASSERT_EQ(arc->LineRenderer()->positionCount(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(arc->LineRenderer()->GetPosition(0), glm::vec3(5, 6, 7));
        }
    }
}

TEST_F(TrajectoryRendererTest, WithoutALineRendererItSaysSoAndDrawsNothing) {
    LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Bare");
    auto* arc = go->AddComponent<TrajectoryRenderer>();
    arc->SetTrajectory({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(arc->LineRenderer(), nullptr);
    // Comparing the whole list also proves that the error is logged just once.
    EXPECT_EQ(log.OfType(engine::LogType::Error),
              std::vector<std::string>{
                  "[Bare][TrajectoryRenderer] needs a Engine.LineRenderer on the same object; the arc is not drawn"});
}

TEST_F(TrajectoryRendererTest, ANegativePointCountInContentIsAnErrorNamingTheField) {
    // Stays in place if loading does not throw, so both checks below then fail and print it.
    std::string what = "(loaded)";
    try {
        engine::ContentLoader::LoadPrefab("Objects/EndlessArc");
    } catch (const engine::ContentError& e) {
        what = e.what();
    }
    // The message must name both the file and the field, so that whoever edits the content can
    // find the bad value.
    EXPECT_NE(what.find("EndlessArc.json"), std::string::npos) << what;
    EXPECT_NE(what.find("field \"pointsNumber\""), std::string::npos) << what;
}

}  // namespace
}  // namespace engine_test
