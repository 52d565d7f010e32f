// Named links read from a template: the first entry of a name wins, names compare ordinally, and
// a copy's links point at the copy's objects.
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "Voltrik/Components/ObjectLinks.h"

namespace VoltrikTest {
namespace {

using Voltrik::Components::ObjectLinks;

class ObjectLinksTest : public engine_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentLoader::ClearCaches();
    }
};

TEST_F(ObjectLinksTest, TryGetValueGivesTheFirstEntryOfANameOnTheCopy) {
    const engine::Prefab<ObjectLinks> prefab(engine::ContentLoader::LoadPrefab("World/Links"));
    ObjectLinks* links = engine::Instantiate(prefab, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->links.size(), 4u);

    struct Case {
        const char* name;
        bool found;
        const char* child;  // the linked child of the copy; null for no object
    };
    const Case cases[] = {
        {"muzzle", true, "First"},  // listed twice: the first entry wins
        {"Muzzle", true, "Other"},  // ordinal: case counts
        {"empty", true, nullptr},   // an entry without a link is still found
        {"muzzl", false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* value = links;  // must be overwritten either way
        EXPECT_EQ(links->TryGetValue(c.name, value), c.found);
        if (!c.child) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        const engine::Transform* child = links->transform()->Find(c.child);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(value, child->gameObject()) << "the link points at the copy's own object";
    }
}

TEST_F(ObjectLinksTest, ALinkToAGoneObjectIsFoundAsNull) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* links = holder->AddComponent<ObjectLinks>();
    engine::GameObject* target = engine::GameObject::Create("Target");
    links->links.push_back({"target", engine::Ref<engine::Object>(target)});
    engine::Object::Destroy(target);
    Frame();
    engine::Object* value = holder;
    EXPECT_TRUE(links->TryGetValue("target", value));
    EXPECT_EQ(value, nullptr);
}

}  // namespace
}  // namespace VoltrikTest
