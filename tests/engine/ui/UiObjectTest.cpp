// UI objects get a RectTransform from the UI module while the core knows only Transform: made in
// code and cloned, and refused with a clear error before the UI module's types are registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/EngineTypes.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

class UiObjectTest : public EngineTest {
protected:
    void TearDown() override {
        engine::RegisterEngineTypes();  // puts the maker back after the test that removes it
        EngineTest::TearDown();
    }
};

TEST_F(UiObjectTest, MadeAndClonedUiObjectsHaveARectTransform) {
    engine::GameObject* made = engine::GameObject::CreateUI("Panel");
    auto* rect = dynamic_cast<engine::RectTransform*>(made->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(made->transform()->IsRectTransform());
    rect->sizeDelta = {40.0f, 20.0f};

    engine::GameObject* copy = engine::Instantiate(made);
    auto* copied = dynamic_cast<engine::RectTransform*>(copy->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sizeDelta, glm::vec2(40.0f, 20.0f));

    engine::GameObject* plain = engine::GameObject::Create("Plain");
    EXPECT_FALSE(plain->transform()->IsRectTransform());
    EXPECT_FALSE(engine::Instantiate(plain)->transform()->IsRectTransform());
}

TEST_F(UiObjectTest, WithoutTheUiModuleAUiObjectIsAClearError) {
    engine::GameObject::SetRectTransformMaker(nullptr);
    try {
        engine::GameObject::CreateDetached("Panel", true);
        FAIL() << "expected InvalidOperation";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "UI objects need the UI module: call engine::RegisterEngineTypes() at start-up");
    }
    EXPECT_NO_THROW(engine::GameObject::CreateDetached("Plain", false));
}

// The main loop draws no camera while a screen-covering canvas shows: only an active, enabled root
// canvas with the flag counts.
TEST_F(UiObjectTest, OnlyAShownRootCanvasThatCoversTheScreenHidesTheCameras) {
    engine::GameObject* overlay = engine::GameObject::CreateUI("Overlay");
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    engine::GameObject* inner = engine::GameObject::CreateUI("Inner");
    inner->transform()->SetParent(overlay->transform());
    auto* nested = inner->AddComponent<engine::Canvas>();
    EXPECT_FALSE(engine::Canvas::AnyCoversScreen()) << "no canvas has the flag";

    nested->coversScreen = true;
    EXPECT_FALSE(engine::Canvas::AnyCoversScreen()) << "a nested canvas is part of its root";

    canvas->coversScreen = true;
    EXPECT_TRUE(engine::Canvas::AnyCoversScreen());
    canvas->SetEnabled(false);
    EXPECT_FALSE(engine::Canvas::AnyCoversScreen()) << "disabled";
    canvas->SetEnabled(true);
    overlay->SetActive(false);
    EXPECT_FALSE(engine::Canvas::AnyCoversScreen()) << "inactive";
    overlay->SetActive(true);
    EXPECT_TRUE(engine::Canvas::AnyCoversScreen());
    engine::GameObject::Destroy(overlay);
    engine::ObjectLifetime::FlushDestroyed();
    EXPECT_FALSE(engine::Canvas::AnyCoversScreen()) << "destroyed";
}

}  // namespace
}  // namespace engine_test
