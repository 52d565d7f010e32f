// What the canvas renderer rebuilds, uploads, batches and clips per frame, counted on the null
// backend (everything but the GL calls runs there).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectMask2D.h"
#include "UiTestSupport.h"

namespace engine_test {
namespace {

using engine::CanvasRenderer;

class CanvasRendererTest : public UiTest {};

TEST_F(CanvasRendererTest, AnUnchangedUiRebuildsAndUploadsNothing) {
    engine::GameObject* canvas = MakeCanvas();
    CountingGraphic* a = MakeGraphic(canvas, "A");
    CountingGraphic* b = MakeGraphic(canvas, "B", {{0, 0}, {0, 0}, {50, 50}, {20, 20}, {0, 0}});
    CountingGraphic* c = MakeGraphic(b->gameObject(), "C");

    const auto first = RenderUi();
    EXPECT_EQ(first.meshRebuilds, 3);
    EXPECT_EQ(first.batchUploads, 1);
    EXPECT_EQ(first.batches, 1);

    for (int i = 0; i < 3; ++i) {
        const auto again = RenderUi();
        EXPECT_EQ(again.meshRebuilds, 0);
        EXPECT_EQ(again.batchUploads, 0);
        EXPECT_EQ(again.graphics, 3);
    }
    EXPECT_EQ(a->populates + b->populates + c->populates, 3);

    // The same colour again is no change; a new one rebuilds that graphic and its batch.
    a->SetColor(engine::Color::White());
    EXPECT_EQ(RenderUi().meshRebuilds, 0);
    a->SetColor(engine::Color::Red());
    auto s = RenderUi();
    EXPECT_EQ(s.meshRebuilds, 1);
    EXPECT_EQ(s.batchUploads, 1);
    EXPECT_EQ(a->populates, 2);

    // Moving keeps the graphic's mesh and rebuilds only the merged one; moving the parent moves
    // the child's too.
    Rect(b->gameObject())->anchoredPosition += glm::vec2(10.0f, 0.0f);
    s = RenderUi();
    EXPECT_EQ(s.meshRebuilds, 0);
    EXPECT_EQ(s.batchUploads, 1);
    EXPECT_EQ(b->dimensionChanges, 0);

    // Resizing is a dimension change of that graphic alone (C's anchors do not span B).
    Rect(b->gameObject())->sizeDelta = {30.0f, 30.0f};
    s = RenderUi();
    EXPECT_EQ(s.meshRebuilds, 1);
    EXPECT_EQ(b->dimensionChanges, 1);
    EXPECT_EQ(c->dimensionChanges, 0);

    // A new canvas scale is a dimension change of every graphic on it.
    canvas->GetComponent<engine::CanvasScaler>()->scaleFactor = 2.0f;
    s = RenderUi();
    EXPECT_EQ(s.meshRebuilds, 3);
    EXPECT_EQ(a->dimensionChanges, 1);
    EXPECT_EQ(RenderUi().meshRebuilds, 0);
}

TEST_F(CanvasRendererTest, DisablingAndEnablingRebuildsOnceAndDisabledGraphicsDrawNothing) {
    engine::GameObject* canvas = MakeCanvas();
    CountingGraphic* a = MakeGraphic(canvas, "A");
    MakeGraphic(canvas, "B");
    RenderUi();
    a->gameObject()->SetActive(false);
    auto s = RenderUi();
    EXPECT_EQ(s.graphics, 1);
    EXPECT_EQ(s.batchUploads, 1);
    a->gameObject()->SetActive(true);
    s = RenderUi();
    EXPECT_EQ(s.graphics, 2);
    EXPECT_EQ(a->populates, 2);
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(RenderUi().graphics, 0);
}

TEST_F(CanvasRendererTest, ConsecutiveGraphicsSharingMaterialTextureAndClipDrawAsOneBatch) {
    engine::GameObject* canvas = MakeCanvas();
    engine::Material other(engine::Shader::Find("UI/Default"));
    CountingGraphic* g[5];
    for (int i = 0; i < 5; ++i) g[i] = MakeGraphic(canvas, "G" + std::to_string(i));
    EXPECT_EQ(RenderUi().batches, 1);

    // A different material in the middle splits the run in three.
    g[2]->SetMaterial(&other);
    EXPECT_EQ(RenderUi().batches, 3);
    // Two neighbours with the same own material share a batch again.
    g[3]->SetMaterial(&other);
    EXPECT_EQ(RenderUi().batches, 3);
    g[2]->SetMaterial(nullptr);
    g[3]->SetMaterial(nullptr);
    EXPECT_EQ(RenderUi().batches, 1);

    // A mask starts a batch of its own for the clipped graphics; a second canvas is a batch too.
    engine::GameObject* masked = MakeRect(canvas, "Mask");
    masked->AddComponent<engine::RectMask2D>();
    MakeGraphic(masked, "Inside");
    MakeGraphic(masked, "Inside2");
    EXPECT_EQ(RenderUi().batches, 2);
    engine::GameObject* top = MakeCanvas("Top", 1.0f, 5);
    MakeGraphic(top, "T");
    EXPECT_EQ(RenderUi().batches, 3);
}

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    engine::GameObject* high = MakeCanvas("High", 1.0f, 10);
    engine::GameObject* low = MakeCanvas("Low", 1.0f, -3);
    engine::GameObject* mid = MakeCanvas("Mid", 1.0f, 0);
    CountingGraphic* h = MakeGraphic(high, "H");
    CountingGraphic* parent = MakeGraphic(low, "Parent");
    CountingGraphic* child = MakeGraphic(parent->gameObject(), "Child");
    CountingGraphic* sibling = MakeGraphic(low, "Sibling");
    CountingGraphic* m = MakeGraphic(mid, "M");
    const auto items = CanvasRenderer::CollectGraphics();
    ASSERT_EQ(items.size(), 5u);
    const engine::Graphic* expected[] = {parent, child, sibling, m, h};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(items[i].graphic, expected[i]) << i;

    mid->GetComponent<engine::Canvas>()->sortingOrder = 20;
    EXPECT_EQ(CanvasRenderer::CollectGraphics().back().graphic, m);
}

TEST_F(CanvasRendererTest, MasksClipMaskableGraphicsAndCullThoseOutsideNested) {
    engine::GameObject* canvas = MakeCanvas("Canvas", 2.0f);
    engine::GameObject* view = MakeRect(canvas, "View", {{0, 0}, {0, 0}, {10, 10}, {100, 50}, {0, 0}});
    view->AddComponent<engine::RectMask2D>();
    CountingGraphic* inside = MakeGraphic(view, "Inside", {{0, 0}, {0, 0}, {90, 0}, {40, 40}, {0, 0}});
    CountingGraphic* outside = MakeGraphic(view, "Outside", {{0, 0}, {0, 0}, {0, 200}, {40, 40}, {0, 0}});
    CountingGraphic* free = MakeGraphic(view, "Free", {{0, 0}, {0, 0}, {0, 200}, {40, 40}, {0, 0}});
    free->maskable = false;
    engine::GameObject* inner = MakeRect(view, "Inner", {{0, 0}, {0, 0}, {50, 25}, {100, 100}, {0, 0}});
    inner->AddComponent<engine::RectMask2D>();
    CountingGraphic* nested = MakeGraphic(inner, "Nested", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});

    const auto items = CanvasRenderer::CollectGraphics();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0].clipped);
    EXPECT_EQ(items[0].clip, glm::vec4(10, 10, 100, 50));
    EXPECT_EQ(items[0].graphic, inside);
    EXPECT_EQ(items[1].graphic, outside);
    EXPECT_FALSE(items[2].clipped);
    EXPECT_EQ(items[3].graphic, nested);
    EXPECT_EQ(items[3].clip, glm::vec4(60, 35, 50, 25));  // the overlap of both masks

    // The graphic wholly outside its clip is not drawn; the unmaskable one is.
    EXPECT_EQ(RenderUi().graphics, 3);
    (void)free;
}

}  // namespace
}  // namespace engine_test
