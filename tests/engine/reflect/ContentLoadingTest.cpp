// Good content: every kind of reflected field reads from JSON, enums by name and flags as lists,
// and data assets load once and are shared by everyone who names the same path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::ContentLoader;
using engine::GameObject;

class ContentLoadingTest : public EngineTest {
protected:
    // Returns a borrowed pointer into the template, so the prefab must outlive its use. An empty
    // child means the root. A named child has to exist, because the result of Find is dereferenced
    // at once; a missing Probe gives null.
    static Probe* ProbeOf(const std::shared_ptr<const engine::PrefabAsset>& prefab, const std::string& child = "") {
        GameObject* go = prefab->root.get();
        if (!child.empty()) go = go->transform()->Find(child)->gameObject();
        return go->GetComponent<Probe>();
    }
};

TEST_F(ContentLoadingTest, ObjectAndFieldValuesComeFromTheFile) {
    auto prefab = ContentLoader::LoadPrefab("core/Values");
    GameObject* root = prefab->root.get();
    EXPECT_EQ(root->GetName(), "Values");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->layer, 5);
    const Probe* p = ProbeOf(prefab);
    // Stops the test before the field checks would dereference null.
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(p->count, -12);
    EXPECT_FLOAT_EQ(p->speed, 2.25f);
    EXPECT_EQ(p->title, "values");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, glm::vec3(1, -2, 3.5f));
    // The expected channels are bytes divided by 255, so 128 stands for about 0.502 and 64 for
    // about 0.251.
    EXPECT_EQ(p->tint, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f));
    // Fields the file leaves out keep their code defaults.
    EXPECT_EQ(p->team, Team::Neutral);
    EXPECT_FALSE(p->target.IsSet());
    EXPECT_FALSE(static_cast<bool>(p->spawn));
    EXPECT_EQ(p->spawn.Path(), "");
    // A template reference reports its path below the data folder with extension, while LoadPrefab
    // takes the short form "core/Late".
    EXPECT_EQ(ProbeOf(ContentLoader::LoadPrefab("core/Turret"))->spawn.Path(), "prefabs/core/Late.json");
    // Comparing shared pointers compares addresses, so this proves the same object came back and
    // not an equal copy.
    EXPECT_EQ(ContentLoader::LoadPrefab("core/Values"), prefab) << "templates are loaded once";
}

TEST_F(ContentLoadingTest, EnumsReadByNameAndFlagsAsLists) {
    auto prefab = ContentLoader::LoadPrefab("core/Enums");
    struct Expect {
        const char* child;
        Team team;
        int abilities;
    };
    // Flags combine as bits: the list child must give 1 | 4 = 5, a single flag gives 2, and both
    // an empty choice and an absent field give 0.
    for (const Expect& e : {Expect{"ByName", Team::Red, 2}, Expect{"FlagList", Team::Blue, 1 | 4}, Expect{"NoFlags", Team::Neutral, 0},
                            Expect{"Defaults", Team::Neutral, 0}}) {
        SCOPED_TRACE(e.child);
        const Probe* p = ProbeOf(prefab, e.child);
        EXPECT_EQ(p->team, e.team);
        EXPECT_EQ(static_cast<int>(p->abilities), e.abilities);
    }
}

TEST_F(ContentLoadingTest, DataAssetIsLoadedOnceAndSharedByPath) {
    auto prefab = ContentLoader::LoadPrefab("core/Values");
    const Probe* p = ProbeOf(prefab);
    ASSERT_TRUE(static_cast<bool>(p->data));
    EXPECT_EQ(p->data.Get(), p->backup.Get()) << "two fields naming one path share one asset";

    // The asset is already loaded through the template, so this request must find it by path.
    std::shared_ptr<TestAsset> grass = ContentLoader::LoadAsset<TestAsset>("assets/core/Grass.json");
    EXPECT_EQ(grass.get(), p->data.Get());
    EXPECT_EQ(grass->weight, 4);
    EXPECT_EQ(grass->label, "grass");
    EXPECT_EQ(grass->team, Team::Blue);
    EXPECT_EQ(grass->costs, (std::vector<float>{1.0f, 2.5f}));
    // OnLoaded ran once, although two fields and the direct call above all asked for this path.
    EXPECT_EQ(grass->loadedCalls, 1);
    // The asset's name is its file name without folder and extension.
    EXPECT_EQ(grass->GetName(), "Grass");
    EXPECT_EQ(grass->AssetPath(), "assets/core/Grass.json");
    EXPECT_EQ(grass->GetClassName(), "EngineTest.TestAsset");

    // Another template naming the same asset gets the very same object.
    EXPECT_EQ(ProbeOf(ContentLoader::LoadPrefab("core/Turret"))->data.Get(), grass.get());

    // Grass is already held as a TestAsset at this point, so the class check must apply to shared
    // assets as well as to newly read ones.
    try {
        ContentLoader::LoadAsset<OtherAsset>("assets/core/Grass.json");
        ADD_FAILURE() << "a TestAsset loaded as an OtherAsset";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("data/assets/core/Grass.json"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("EngineTest.TestAsset"));
    }
}

TEST_F(ContentLoadingTest, TemplatesGetNoLifecycleCalls) {
    ContentLoader::LoadPrefab("core/Turret");
    ContentLoader::LoadPrefab("core/Squad");
    // Two frames give any lifecycle call that was put off to a later update the chance to show up
    // in the log.
    Frame(2);
    EXPECT_TRUE(CallLog().empty());
}

}  // namespace
}  // namespace engine_test
