// The level viewer's scene, headless: it generates the level without errors, frames the whole
// grid, and draws the grid's cells while the generation runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "Voltrik/Editor/LevelPreview.h"
#include "Voltrik/Locations/Level1Generator.h"
#include "Voltrik/Locations/Voxel/VoxelModelLibrary.h"

namespace {

using Voltrik::Editor::LevelPreview;
using Voltrik::Locations::Level1Generator;

class LevelPreviewTest : public engine_test::EngineTest {
protected:
    // The caches are cleared before the scene loads, so nothing loaded by an earlier test is
    // reused, and the fixed seed makes the random choices repeat from run to run.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::ContentLoader::ClearCaches();
        engine::Random::InitState(3);
        engine::SceneManager::LoadScene("LevelPreview");
        engine::GameObject* object = engine::GameObject::Find("Preview");
        ASSERT_NE(object, nullptr);
        preview = object->GetComponent<LevelPreview>();
        ASSERT_NE(preview, nullptr);
        generator = engine::GameObject::Find("Level")->GetComponent<Level1Generator>();
        ASSERT_NE(generator, nullptr);
    }
    // The caches and the voxel models are static and would carry over into the next test; they are
    // cleared after the base class has taken its world down.
    void TearDown() override {
        EngineTest::TearDown();
        engine::ContentLoader::ClearCaches();
        Voltrik::Locations::VoxelModelLibrary::Clear();
    }

    // Frames until the generation has built its tiles (at most `limit`); the frames it took.
    int RunUntilBuilt(int limit) {
        // Counts from 1 and gives -1 when the limit runs out, so callers only need to check for a
        // result above 0.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (generator->LastGeneration()) return i;
        }
        return -1;
    }

    // Picks the boxes by object name, so other line renderers below the preview don't count. This
    // gives a count from the scene itself to hold against ShownBoxCount().
    std::vector<engine::LineRenderer*> ShownBoxes() const {
        std::vector<engine::LineRenderer*> out;
        for (engine::LineRenderer* r : preview->gameObject()->GetComponentsInChildren<engine::LineRenderer>())
            if (r->gameObject()->GetName() == "DebugBox") out.push_back(r);
        return out;
    }

    LevelPreview* preview = nullptr;
    Level1Generator* generator = nullptr;
};

TEST_F(LevelPreviewTest, BuildsTheLevelWithoutErrorsAndFramesTheWholeGrid) {
    // Starts after SetUp has loaded the scene, so it sees only what is logged during the frames
    // below.
    engine_test::LogCapture log;
    const int frames = RunUntilBuilt(60);
    ASSERT_GT(frames, 0) << "the level is built within a few frames";
    // One more frame lets the preview react to the finished level even if it updates before the
    // generator does.
    Frame();
    // Calling front() is fine here although the list should be empty: the message is evaluated
    // only when the check fails, and then there is an entry.
    EXPECT_TRUE(log.OfType(engine::LogType::Error).empty()) << log.OfType(engine::LogType::Error).front();
    EXPECT_TRUE(log.OfType(engine::LogType::Exception).empty()) << log.OfType(engine::LogType::Exception).front();
    EXPECT_TRUE(log.OfType(engine::LogType::Warning).empty()) << log.OfType(engine::LogType::Warning).front();
    // The whole line has to match. The tile and hole counts are fixed, while the number of
    // propagated cells is read from the generator.
    bool built = false;
    for (const std::string& line : log.OfType(engine::LogType::Log))
        built = built || line == "[LevelPreview] Level built: 288 tiles, 0 holes, " +
                                     std::to_string(generator->LastGeneration()->popCount) + " cells propagated";
    EXPECT_TRUE(built);
    EXPECT_EQ(preview->ShownBoxCount(), 0) << "the cell boxes hide once the tiles stand";
    EXPECT_TRUE(ShownBoxes().empty());

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 centre = generator->transform()->Position();
    // The grid is centred on the generator, so it reaches half its size each way: 4 cells with a
    // step of 2 would reach 4 units.
    const glm::vec3 half = glm::vec3(generator->locationSize) * generator->GridStep() * 0.5f;
    // Bits 0, 1 and 2 of c choose the side on x, y and z; c = 5 is (+, -, +). The grid is a convex
    // box, so when its eight corners are in view, all of it is.
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner = centre + half * glm::vec3((c & 1) ? 1 : -1, (c & 2) ? 1 : -1, (c & 4) ? 1 : -1);
        const glm::vec3 v = camera->WorldToViewportPoint(corner);
        EXPECT_GT(v.z, 0.0f) << "corner " << c << " in front of the camera";
        EXPECT_GE(v.x, 0.0f) << "corner " << c;
        EXPECT_LE(v.x, 1.0f) << "corner " << c;
        EXPECT_GE(v.y, 0.0f) << "corner " << c;
        EXPECT_LE(v.y, 1.0f) << "corner " << c;
    }
}

TEST_F(LevelPreviewTest, DrawsTheCellsWhileTheGenerationRuns) {
    generator->cellsPerFrame = 0;  // a frame per popped cell: the grid stays up for a while
    Frame(3);
    ASSERT_NE(generator->Grid(), nullptr);
    const int cells = generator->locationSize.x * generator->locationSize.y * generator->locationSize.z;
    // At least a box per cell and one more; the loop below finds exactly one box in the LastCell
    // colour.
    EXPECT_GE(preview->ShownBoxCount(), cells + 1);
    const std::vector<engine::LineRenderer*> boxes = ShownBoxes();
    EXPECT_EQ(static_cast<int>(boxes.size()), preview->ShownBoxCount());
    int undecided = 0, decided = 0, lastCell = 0;
    for (engine::LineRenderer* box : boxes) {
        // A single stroke over the 12 edges of a box has to walk three of them twice, which makes
        // 15 segments and so 16 points.
        EXPECT_EQ(box->positionCount(), 16);
        if (box->startColor == LevelPreview::Undecided) ++undecided;
        if (box->startColor == LevelPreview::Decided) ++decided;
        if (box->startColor == LevelPreview::LastCell) ++lastCell;
    }
    EXPECT_GT(undecided, 0);
    EXPECT_GE(decided, 2) << "the start and exit cells";
    EXPECT_EQ(lastCell, 1);
    // An undecided cell's box is smaller than a decided one's.
    const auto edge = [](const engine::LineRenderer* box) { return box->GetPosition(5).x - box->GetPosition(0).x; };
    // Keeps the widest undecided box, so the comparison below holds for all of them. The counts
    // above make sure that both kinds exist and neither width is left at 0.
    float undecidedEdge = 0.0f, decidedEdge = 0.0f;
    for (engine::LineRenderer* box : boxes) {
        if (box->startColor == LevelPreview::Undecided) undecidedEdge = std::max(undecidedEdge, edge(box));
        if (box->startColor == LevelPreview::Decided) decidedEdge = edge(box);
    }
    // A decided box spans 0.8 of the grid step, so with a step of 10 it would be 8 wide.
    EXPECT_NEAR(decidedEdge, 0.8f * generator->GridStep(), 1e-4f);
    EXPECT_LT(undecidedEdge, decidedEdge);

    generator->cellsPerFrame = 1000000;  // finish quickly
    // The higher budget is set in the middle of a run, so this also checks that a generation under
    // way can be sped up to its end.
    ASSERT_GT(RunUntilBuilt(100), 0);
    Frame();
    EXPECT_EQ(preview->ShownBoxCount(), 0);
    EXPECT_TRUE(ShownBoxes().empty());
}

}  // namespace
