#pragma once
// Shared pieces of the UI tests: a fixture on the null backend with a virtual screen, builders
// for canvases and rectangles, and a graphic that counts its mesh builds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {

// A plain quad that counts how often it built its mesh and its dimension changes.
class CountingGraphic : public engine::MaskableGraphic {
public:
    int populates = 0;
    int dimensionChanges = 0;

    using Graphic::materialDirty;

protected:
    void OnPopulateMesh(engine::VertexHelper& builder) override {
        ++populates;
        MaskableGraphic::OnPopulateMesh(builder);
    }
    void OnRectTransformDimensionsChange() override {
        ++dimensionChanges;
        MaskableGraphic::OnRectTransformDimensionsChange();
    }
};

struct RectSpec {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

inline engine::RectTransform* Rect(engine::GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

inline void Apply(engine::RectTransform* rt, const RectSpec& s) {
    rt->anchorMin = s.anchorMin;
    rt->anchorMax = s.anchorMax;
    rt->anchoredPosition = s.anchoredPosition;
    rt->sizeDelta = s.sizeDelta;
    rt->pivot = s.pivot;
}

// A screen-space canvas with its scaler; and a rectangle laid out under `parent` by `spec`.
inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas", float scale = 1.0f, int order = 0) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    go->AddComponent<engine::CanvasScaler>()->scaleFactor = scale;
    return go;
}
inline engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name, const RectSpec& spec = {}) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    Apply(Rect(go), spec);
    return go;
}

class UiTest : public EngineTest {
protected:
    static constexpr int ScreenWidth = 800;
    static constexpr int ScreenHeight = 600;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);  // the shipped UI shader
        engine::Screen::SetVirtual(ScreenWidth, ScreenHeight, engine::Screen::DefaultDpi);
    }

    static engine::GameObject* MakeCanvas(const std::string& name = "Canvas", float scale = 1.0f, int order = 0) {
        return engine_test::MakeCanvas(name, scale, order);
    }
    static engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name, const RectSpec& spec = {}) {
        return engine_test::MakeRect(parent, name, spec);
    }
    template <class G = CountingGraphic>
    static G* MakeGraphic(engine::GameObject* parent, const std::string& name, const RectSpec& spec = {}) {
        return MakeRect(parent, name, spec)->AddComponent<G>();
    }
    static const engine::CanvasFrameStats& RenderUi() {
        engine::CanvasRenderer::Render(0, 0);
        return engine::CanvasRenderer::lastFrame();
    }
};

}  // namespace engine_test
