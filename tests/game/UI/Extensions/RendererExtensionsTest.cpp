// Whether a UI rectangle is on screen as a camera sees it, counted by its corners.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "Voltrik/UI/Extensions/RendererExtensions.h"

using Voltrik::UI::Extensions::RendererExtensions;

namespace {

struct RendererExtensionsTest_Case {
    const char* name;
    // Bottom-left corner and size in pixels on the 800 x 600 screen, at the given canvas scale.
    glm::vec2 position;
    glm::vec2 size;
    float scale;
    int corners;
};

void PrintTo(const RendererExtensionsTest_Case& c, std::ostream* os) { *os << c.name; }

class RendererExtensionsCorners : public engine_test::UiTest,
                                  public ::testing::WithParamInterface<RendererExtensionsTest_Case> {};

TEST_P(RendererExtensionsCorners, CountsTheCornersOnScreen) {
    const RendererExtensionsTest_Case c = GetParam();
    engine::GameObject* canvas = MakeCanvas("Canvas", c.scale);
    // Anchored at the canvas's bottom-left corner: positions in layout units are pixels / scale.
    engine::RectTransform* rt = engine_test::Rect(
        MakeRect(canvas, "Entry", {{0, 0}, {0, 0}, c.position / c.scale, c.size / c.scale, {0, 0}}));
    engine::Camera* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();

    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*rt, *camera), c.corners);
    EXPECT_EQ(RendererExtensions::IsVisibleFrom(*rt, *camera), c.corners > 0);
    EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(*rt, *camera), c.corners == 4);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, RendererExtensionsCorners,
    ::testing::Values(RendererExtensionsTest_Case{"inside", {100, 100}, {200, 50}, 1.0f, 4},
                      RendererExtensionsTest_Case{"over_the_right_edge", {700, 100}, {200, 50}, 1.0f, 2},
                      RendererExtensionsTest_Case{"over_the_top_edge", {100, 580}, {200, 50}, 1.0f, 2},
                      RendererExtensionsTest_Case{"over_the_top_right_corner", {700, 580}, {200, 50}, 1.0f, 1},
                      RendererExtensionsTest_Case{"below_and_left", {-300, -100}, {200, 50}, 1.0f, 0},
                      RendererExtensionsTest_Case{"above", {100, 650}, {200, 50}, 1.0f, 0},
                      // x = width and y = height lie just outside the screen; 0 lies on it.
                      RendererExtensionsTest_Case{"touching_the_right_edge", {600, 100}, {200, 50}, 1.0f, 2},
                      RendererExtensionsTest_Case{"at_the_origin", {0, 0}, {800, 600}, 1.0f, 1},
                      RendererExtensionsTest_Case{"covering_the_screen", {-10, -10}, {820, 620}, 1.0f, 0},
                      // The canvas scale turns layout units into pixels first.
                      RendererExtensionsTest_Case{"scaled_half_out", {600, 300}, {400, 100}, 2.0f, 2}));

}  // namespace
