// Rectangles laid out by anchors, pivot, size delta and anchored position, nested and at canvas
// scales, as screen pixels.
#include <gtest/gtest.h>

#include <limits>

#include "UiTestSupport.h"

namespace engine_test {
namespace {

// Checks where rectangles land on an 800 x 600 virtual screen when anchors, pivot, size delta and
// anchored position are set in layout units. The table-driven test builds a canvas, a parent and a
// child from each row, then compares the child's screen rectangle, local rectangle, corners and
// point mapping with one expected pixel result. The remaining tests build their own trees for what
// the table leaves out: canvases under other objects, unusable scales, and resizing with the
// anchors kept. Every test takes the screen size from the fixture, so the expected numbers hold
// only for that size.
struct LayoutCase {
    const char* name;
    float scale;
    RectSpec parent;
    RectSpec child;
    // Order is left, bottom, width, height, with y growing upwards, so a 100 high bar at the top
    // starts at y 500.
    glm::vec4 expected;  // the child's screen rectangle in pixels (800 x 600 screen)
};

// Anchors at opposite corners with no size delta make the parent coincide with its canvas. The
// table below copies this value while it is initialised, so it must stay defined above it.
const RectSpec Stretch{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}};

// Positions are worked out in layout units and multiplied by the scale last. In the final row the
// parent's top-right corner is (220, 120), the inset puts the child's pivot at (210, 110), its 40
// x 20 size puts the bottom-left at (170, 90), and 1.5 turns that into (255, 135).
const LayoutCase LayoutCases[] = {
    {"CentredFixedSize", 1.0f, Stretch, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}}, {350, 275, 100, 50}},
    {"StretchedWithMargins", 1.0f, Stretch, {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}}, {10, 10, 780, 580}},
    {"BottomLeftPivotOffset", 1.0f, Stretch, {{0, 0}, {0, 0}, {5, 7}, {30, 40}, {0, 0}}, {5, 7, 30, 40}},
    {"TopRightInset", 1.0f, Stretch, {{1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1}}, {740, 540, 50, 50}},
    {"PivotMovesTheRectNotTheAnchor", 1.0f, Stretch, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 1}}, {400, 200, 100, 100}},
    {"ScaledCanvasCentred", 2.0f, Stretch, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}}, {300, 250, 200, 100}},
    {"ScaledCanvasStretchedMargins", 2.0f, Stretch, {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}}, {20, 20, 760, 560}},
    // A bar 100 units high across the top, and in it a child filling its left half.
    {"NestedTopBarLeftHalf", 1.0f, {{0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}},
     {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, {0, 500, 400, 100}},
    {"NestedOffsetParentAtScale", 1.5f, {{0, 0}, {0, 0}, {20, 20}, {200, 100}, {0, 0}},
     {{1, 1}, {1, 1}, {-10, -10}, {40, 20}, {1, 1}}, {255, 135, 60, 30}},
};

class LayoutTableTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTableTest, ChildLandsWhereItsAnchorsPivotAndSizeSay) {
    const LayoutCase& c = GetParam();
    engine::GameObject* canvas = MakeCanvas("Canvas", c.scale);
    engine::GameObject* parent = MakeRect(canvas, "Parent", c.parent);
    engine::RectTransform* child = Rect(MakeRect(parent, "Child", c.child));

    const glm::vec4 r = child->ScreenRect();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-3f) << "component " << i;
    // Local rectangle: the size in layout units around the pivot.
    const glm::vec4 local = child->Rect();
    // Pixels divided by the scale give units: 200 pixels at scale 2 must read as 100.
    EXPECT_NEAR(local.z, c.expected.z / c.scale, 1e-3f);
    EXPECT_NEAR(local.x, -c.child.pivot.x * local.z, 1e-3f);
    const auto corners = child->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, r.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, r.y + r.w, 1e-3f);
    // The pivot's screen point maps back to the local origin.
    const glm::vec2 pivotScreen(r.x + r.z * c.child.pivot.x, r.y + r.w * c.child.pivot.y);
    // Moving 3 units' worth of pixels off the pivot shows that the mapping divides by the scale;
    // at the pivot itself a missing division would still give zero.
    const glm::vec2 back = child->ScreenPointToLocalPoint(pivotScreen + glm::vec2(c.scale * 3.0f, 0.0f));
    EXPECT_NEAR(back.x, 3.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Layout, LayoutTableTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, CanvasSpansTheScreenWhereverItHangsAndInnerCanvasesLayOutWithTheOuter) {
    // Like the boot scene: screens with canvases under a plain UI root whose anchors mean nothing
    // to them.
    engine::GameObject* root = engine::GameObject::CreateUI("UI");
    Apply(Rect(root), {{0.2f, 0.2f}, {0.3f, 0.3f}, {11, 13}, {5, 5}, {0, 0}});
    engine::GameObject* screen = MakeCanvas("Screen", 2.0f);
    screen->transform()->SetParent(root->transform(), false);
    EXPECT_EQ(Rect(screen)->ScreenRect(), glm::vec4(0, 0, 800, 600));
    EXPECT_EQ(Rect(screen)->Size(), glm::vec2(400, 300));

    // Half of the 400 x 300 unit outer canvas is 200 x 150 units, or 400 x 300 pixels at the outer
    // scale of 2. Treated as a root, it would fill the screen instead.
    engine::GameObject* inner = MakeRect(screen, "Inner", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}});
    inner->AddComponent<engine::Canvas>();
    EXPECT_FALSE(inner->GetComponent<engine::Canvas>()->isRootCanvas());
    EXPECT_EQ(Rect(inner)->ScreenRect(), glm::vec4(0, 0, 400, 300));
}

TEST_F(UiTest, AScaleThatIsNoPositiveNumberCountsAsOne) {
    // NaN needs its own entry because it fails every ordered comparison, and infinity because it
    // passes a plain test for being above zero.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::GameObject* canvas = MakeCanvas("Canvas", bad);
        EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), 1.0f) << bad;
        EXPECT_EQ(Rect(MakeRect(canvas, "Child", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}))->ScreenRect(),
                  glm::vec4(0, 0, 800, 600));
        engine::Object::DestroyImmediate(canvas);
    }
}

TEST_F(UiTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    engine::GameObject* canvas = MakeCanvas();
    // Stretched across the 800 wide canvas, the bar starts 700 wide. Reaching 200 with the same
    // anchors takes a size delta of -600, while vertically the anchors coincide and the delta is
    // the height itself.
    engine::RectTransform* rt = Rect(MakeRect(canvas, "Bar", {{0, 0}, {1, 0}, {0, 0}, {-100, 30}, {0.5f, 0}}));
    rt->SetSizeWithCurrentAnchors(0, 200.0f);
    rt->SetSizeWithCurrentAnchors(1, 45.0f);
    EXPECT_EQ(rt->Size(), glm::vec2(200, 45));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0));
}

}  // namespace
}  // namespace engine_test
