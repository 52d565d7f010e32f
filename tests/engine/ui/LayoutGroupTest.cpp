// Rows and columns laid out by layout groups from their children's sizes, content that grows
// with its rows, and scroll views moved by drag and wheel within their bounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "UiTestSupport.h"

namespace engine_test {
namespace {

using engine::Input;

// Checks where layout groups, size fitters and scroll views put their children, by comparing
// screen rectangles after the main loop has run. The tests build objects with size hints, run a
// frame so the layout can settle, then read the results; reading before the frame would show old
// positions. Rectangles are x, y, width and height with y growing upward, so a column's first
// child has the largest y. The scrolling fixture builds on the layout one, reusing its canvas,
// child factory and rectangle check, and adds a list taller than its view.
class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // Tests pass -1, the default for the later arguments, where they give no size of their own.
    // Names come from the number of children so far (Child0, Child1), so failure messages can tell
    // them apart.
    engine::GameObject* Child(engine::GameObject* parent, float prefW, float prefH, float flexW = -1, float flexH = -1,
                              float minW = -1, float minH = -1) {
        engine::GameObject* go = MakeRect(parent, "Child" + std::to_string(parent->ChildCount()));
        auto* le = go->AddComponent<engine::LayoutElement>();
        le->preferredWidth = prefW;
        le->preferredHeight = prefH;
        le->flexibleWidth = flexW;
        le->flexibleHeight = flexH;
        le->minWidth = minW;
        le->minHeight = minH;
        return go;
    }
    static void ExpectRect(engine::GameObject* go, glm::vec4 expected) {
        const glm::vec4 r = Rect(go)->ScreenRect();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], expected[i], 1e-3f) << go->GetName() << " component " << i;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksPreferredHeightsTopDownInsideItsPadding) {
    engine::GameObject* column = MakeRect(canvas, "Column", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {5, 5, 5, 5};
    group->spacing = 2;
    group->childForceExpandHeight = false;
    engine::GameObject* a = Child(column, 50, 20);
    engine::GameObject* b = Child(column, 50, 30);
    engine::GameObject* skipped = Child(column, 50, 30);
    skipped->GetComponent<engine::LayoutElement>()->ignoreLayout = true;
    Rect(skipped)->sizeDelta = {7, 7};
    engine::GameObject* c = Child(column, 50, 10);
    Frame();
    // The padding leaves 190 units across and a top edge at 95. The first child starts at 95 - 20
    // = 75, the second at 75 - 2 - 30 = 43, the third at 43 - 2 - 10 = 31. The ignored child takes
    // neither height nor spacing.
    ExpectRect(a, {5, 75, 190, 20});
    ExpectRect(b, {5, 43, 190, 30});
    ExpectRect(c, {5, 31, 190, 10});
    EXPECT_EQ(Rect(skipped)->sizeDelta, glm::vec2(7, 7));

    // Not expanding across and aligned to the lower right: the leftover goes above and left.
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::LowerRight;
    Frame();
    // The three children and two gaps need 20 + 30 + 10 + 4 = 64 units, stacked up from the
    // padding at 5. The first child therefore starts at 69 - 20 = 49, and the right edge at 195
    // gives x = 145.
    ExpectRect(a, {145, 49, 50, 20});
    ExpectRect(c, {145, 5, 50, 10});
}

TEST_F(LayoutGroupTest, ARowSharesLeftoverByFlexibleWeightAndShrinksTowardMinimums) {
    engine::GameObject* row = MakeRect(canvas, "Row", {{0, 0}, {0, 0}, {0, 0}, {100, 40}, {0, 0}});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    engine::GameObject* a = Child(row, 10, 10, 1);
    engine::GameObject* b = Child(row, 10, 10, 2);
    engine::GameObject* c = Child(row, 10, 10, 0);
    Frame();
    // Preferred widths use 30 of 100 units. The other 70 are split by weights 1, 2 and 0, giving
    // about 23.3, 46.7 and nothing on top of the preferred 10.
    ExpectRect(a, {0, 0, 10 + 70.0f / 3, 40});
    ExpectRect(b, {10 + 70.0f / 3, 0, 10 + 140.0f / 3, 40});
    ExpectRect(c, {90, 0, 10, 40});

    for (engine::GameObject* child : {a, b, c}) {
        auto* le = child->GetComponent<engine::LayoutElement>();
        le->preferredWidth = 50;
        le->minWidth = 10;
    }
    Rect(row)->sizeDelta = {60, 40};
    Frame();
    // The children want 150 units and need at least 30, but the row has 60. The 30 above the
    // minimums is a quarter of the 120 wanted, so each child gets 10 + 40 / 4 = 20, and the
    // flexible weights play no part.
    ExpectRect(a, {0, 0, 20, 40});
    ExpectRect(c, {40, 0, 20, 40});
}

TEST_F(LayoutGroupTest, AFittedListGrowsWithItsRowsAndASettledLayoutRebuildsNothing) {
    // Anchored along the canvas's top edge with the pivot at its own top, so added height pushes
    // the lower edge down and the first row stays put.
    engine::GameObject* list = MakeRect(canvas, "List", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    // The rows carry graphics so that the zero rebuild counts below say something: there are
    // meshes that could have been rebuilt.
    for (int i = 0; i < 5; ++i) Child(list, -1, 20)->AddComponent<CountingGraphic>();
    Frame(2);
    ExpectRect(list, {0, 500, 800, 100});
    ExpectRect(list->GetChild(4), {0, 500, 800, 20});
    const engine::LayoutSizes sizes = engine::LayoutRebuilder::SizesOf(*list);
    EXPECT_EQ(sizes.preferred.y, 100.0f);

    Frame();
    EXPECT_EQ(engine::CanvasRenderer::lastFrame().meshRebuilds, 0);
    EXPECT_EQ(engine::CanvasRenderer::lastFrame().batchUploads, 0);

    Child(list, -1, 20)->AddComponent<CountingGraphic>();
    Frame();
    // A sixth row makes 120 units, fitted within one frame: 600 - 120 = 480.
    ExpectRect(list, {0, 480, 800, 120});
}

class ScrollRectTest : public LayoutGroupTest {
protected:
    void SetUp() override {
        LayoutGroupTest::SetUp();
        // A 100 x 100 viewport at the bottom-left, a column of ten 30-unit rows in it.
        engine::GameObject* view = MakeGraphic<engine::Image>(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}})
                                       ->gameObject();
        view->AddComponent<engine::RectMask2D>();
        // The content hangs from the top of the view and takes its height from its rows: 300 units
        // in a 100-unit view, which leaves 200 to scroll.
        engine::GameObject* content = MakeRect(view, "Content", {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1}});
        auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* row = Child(content, -1, 30);
            row->SetName("Row" + std::to_string(i));
            row->AddComponent<engine::Image>();
            row->AddComponent<engine::Button>()->onClick.Subscribe([this, i] { clicked.push_back(i); });
        }
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = Rect(content);
        scroll->scrollSensitivity = 30;
        // Lets the fitter give the content its height before a test reads or changes the scroll
        // position.
        Frame(2);
    }
    void Click(glm::vec2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        Input::SetMouseButton(0, false);
        Frame();
    }
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, DragAndWheelScrollWithinBoundsAndRowsAreHitWhereTheyNowAre) {
    // Position 1 is the top of the list and 0 its end.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    Click({50, 95});
    EXPECT_EQ(clicked, std::vector<int>{0});

    // Drag up by 50 pixels: the content follows (no click on the row the press began on).
    Input::SetMousePosition({50, 20});
    Input::SetMouseButton(0, true);
    Frame();
    for (float y : {40.0f, 60.0f, 70.0f}) {
        Input::SetMousePosition({50, y});
        Frame();
    }
    Input::SetMouseButton(0, false);
    Frame(2);
    EXPECT_EQ(clicked, std::vector<int>{0});
    // The whole 50 units from the press count, including the part spent crossing the drag
    // threshold.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 50.0f / 200.0f, 1e-4f);
    Click({50, 95});  // the top of the view now shows row 1 (50 units down the list)
    EXPECT_EQ(clicked.back(), 1);

    // One notch toward the user scrolls 30 further down; far too many stop at the end.
    Input::AddMouseScroll({0, -1});
    Frame(2);
    // The earlier 50 units plus one notch of 30 make 80 of the 200.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 80.0f / 200.0f, 1e-4f);
    Input::AddMouseScroll({0, -50});
    Frame(2);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    Click({50, 5});
    EXPECT_EQ(clicked.back(), 9);
    // Rows scrolled out above the view are clipped away: the press above it hits nothing.
    Click({50, 105});
    // Still the three clicks on rows 0, 1 and 9. Unclipped, a row would lie at this point, because
    // the content now reaches 300 units up from the view's bottom.
    EXPECT_EQ(clicked.size(), 3u);

    scroll->SetVerticalNormalizedPosition(1.0f);
    Frame(2);
    Click({50, 95});
    EXPECT_EQ(clicked.back(), 0);
}

TEST_F(ScrollRectTest, AFingerDragScrollsAndContentSmallerThanTheViewStaysAtTheTop) {
    Input::TouchDown(1, {50, 10});
    Frame();
    Input::TouchMove(1, {50, 40});
    Frame();
    Input::TouchMove(1, {50, 70});
    Frame();
    Input::TouchUp(1, {50, 70});
    Frame(2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 60.0f / 200.0f, 1e-4f);
    EXPECT_TRUE(clicked.empty());

    // Down to two rows: 60 units in a 100-unit view, pinned to the top.
    engine::GameObject* content = scroll->content->gameObject();
    // Hiding rows leaves the child count unchanged, so the loop reaches all eight. The layout then
    // counts only the two that remain active.
    for (std::size_t i = 2; i < content->ChildCount(); ++i) content->GetChild(i)->SetActive(false);
    Frame(2);
    ExpectRect(content, {0, 40, 100, 60});
    // Checked without a frame in between, so the limit must hold within the call itself and not
    // only at the next layout.
    scroll->ScrollBy({0, 30});
    ExpectRect(content, {0, 40, 100, 60});
}

}  // namespace
}  // namespace engine_test
