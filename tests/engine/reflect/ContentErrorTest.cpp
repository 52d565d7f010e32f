// Bad content: each small broken file must end in a ContentError whose message names the file and
// the field, leave nothing behind (no scene, no objects, no half-cached template), and leave the
// loader able to load good content afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using ::testing::HasSubstr;

// Picks the entry point that Load calls, and with it how BrokenCase::target is written.
enum class Loader { Scene, Prefab, Asset };

struct BrokenCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    Loader loader;
    const char* target;  // scene name, template name or asset path
    // Each part must occur somewhere in the message; neither order nor position is checked, so
    // wording between the parts may change freely.
    std::vector<std::string> mustMention;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Results are dropped, because a broken target must end in an exception before there is anything
// to return.
void Load(const BrokenCase& c) {
    // There is no default, so a compiler that warns about unhandled enum values can point here
    // when Loader grows.
    switch (c.loader) {
        case Loader::Scene: engine::SceneManager::LoadScene(c.target); break;
        case Loader::Prefab: engine::ContentLoader::LoadPrefab(c.target); break;
        case Loader::Asset: engine::ContentLoader::LoadAsset(c.target); break;
    }
}

// EngineTest already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface. TestWithParam would add a second ::testing::Test base.
class BrokenContentTest : public EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, FailsWithAContentErrorNamingFileAndField) {
    const BrokenCase& c = GetParam();
    // The baseline is taken before the first load, so whatever either attempt leaves behind shows
    // up in the comparison further down.
    const std::size_t objectsBefore = engine::Object::LiveCount();
    // If the first attempt left a half-built template or asset in a cache, the second would return
    // it without throwing and run into ADD_FAILURE.
    for (int attempt = 0; attempt < 2; ++attempt) {  // a failure is never cached as a success
        SCOPED_TRACE(attempt == 0 ? "first load" : "second load");
        // Only ContentError is accepted. An exception of an unrelated type is not caught here and
        // makes the test fail.
        try {
            Load(c);
            // ADD_FAILURE does not end the test, so the second attempt and the cleanup checks
            // still run and report.
            ADD_FAILURE() << "loading " << c.target << " did not fail";
        } catch (const engine::ContentError& e) {
            // EXPECT rather than ASSERT lets one run list all the missing parts of a message.
            for (const std::string& part : c.mustMention) EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
    // No scene may stay registered after a failure, not even an empty one. This is checked before
    // the good scene is loaded below.
    EXPECT_TRUE(engine::SceneManager::GetLoadedScenes().empty());
    // Templates and assets that did load along the way stay cached; everything else is freed.
    engine::ContentLoader::ClearCaches();
    // The count is compared after the caches are emptied and before the good loads, which create
    // objects of their own.
    EXPECT_EQ(engine::Object::LiveCount(), objectsBefore) << "a failed load frees what it built";

    // The loader is still usable: nothing is left on its stack of files in progress.
    EXPECT_NE(engine::ContentLoader::LoadPrefab("core/Late"), nullptr);
    // Both a template and a scene are loaded, since the two go through different entry points. A
    // file still marked as in progress after the failure could make a later load look like a
    // cycle.
    EXPECT_NE(engine::SceneManager::LoadScene("core/Lobby"), nullptr);
}

// Scene and prefab targets leave out folder and extension, so "broken/CycleA" is reported as
// data/prefabs/broken/CycleA.json; asset targets are whole paths below data. Indexes count from
// zero: "Crate > components[1]" is Crate's second component, named by position because its type is
// unknown, whereas a known type is named itself, as in "Crate > EngineTest.Probe". Misspelled keys
// are expected exactly as the file spells them. When a scene names a missing template or asset,
// the message must hold both the scene's path and the path that was not found.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"MissingFile", Loader::Scene, "broken/NoSuchScene",
                   {"data/scenes/broken/NoSuchScene.json", "file not found"}},
        BrokenCase{"MalformedJson", Loader::Scene, "broken/Malformed", {"data/scenes/broken/Malformed.json", "malformed JSON"}},
        BrokenCase{"NotASceneObject", Loader::Scene, "broken/NotAScene", {"data/scenes/broken/NotAScene.json", "\"objects\""}},
        BrokenCase{"UnknownComponentType", Loader::Scene, "broken/UnknownType",
                   {"data/scenes/broken/UnknownType.json", "Crate > components[1]", "\"EngineTest.Nonexistent\""}},
        BrokenCase{"MisspelledComponentField", Loader::Scene, "broken/MisspelledField",
                   {"data/scenes/broken/MisspelledField.json", "Crate > EngineTest.Probe", "unknown field \"cuont\""}},
        BrokenCase{"MisspelledObjectField", Loader::Scene, "broken/UnknownObjectField",
                   {"data/scenes/broken/UnknownObjectField.json", "Crate", "unknown field \"compnents\""}},
        BrokenCase{"ComponentKeysInATransform", Loader::Scene, "broken/TransformWithComponentKeys",
                   {"data/scenes/broken/TransformWithComponentKeys.json", "Crate > transform", "unknown field \"enabled\""}},
        BrokenCase{"InstanceWithBothKindsOfTransform", Loader::Scene, "broken/InstanceWithBothTransforms",
                   {"data/scenes/broken/InstanceWithBothTransforms.json", "Copy", "\"rectTransform\""}},
        BrokenCase{"WrongValueType", Loader::Scene, "broken/WrongType",
                   {"data/scenes/broken/WrongType.json", "EngineTest.Probe", "field \"count\"", "expected a whole number"}},
        BrokenCase{"WrongTypeInsideAListOfStructs", Loader::Scene, "broken/WrongTypeInList",
                   {"data/scenes/broken/WrongTypeInList.json", "field \"waypoints[1].wait\"", "expected a number"}},
        BrokenCase{"WrongVectorLength", Loader::Scene, "broken/WrongVectorSize",
                   {"data/scenes/broken/WrongVectorSize.json", "field \"offset\"", "3 numbers"}},
        BrokenCase{"ReferenceToAMissingId", Loader::Scene, "broken/MissingId",
                   {"data/scenes/broken/MissingId.json", "field \"target\"", "\"nobody\""}},
        BrokenCase{"ReferenceToAnObjectWithoutTheComponent", Loader::Scene, "broken/RefToWrongKind",
                   {"data/scenes/broken/RefToWrongKind.json", "field \"peer\"", "\"plain\"", "EngineTest.Probe"}},
        BrokenCase{"MissingTemplateOfAnInstance", Loader::Scene, "broken/MissingTemplateEntry",
                   {"data/scenes/broken/MissingTemplateEntry.json", "Spawner/Ghost", "\"template\"",
                    "data/prefabs/core/NoSuchTemplate.json"}},
        BrokenCase{"MissingTemplateOfAField", Loader::Scene, "broken/MissingTemplateField",
                   {"data/scenes/broken/MissingTemplateField.json", "field \"spawn\"", "data/prefabs/core/NoSuchTemplate.json"}},
        BrokenCase{"MissingAsset", Loader::Scene, "broken/MissingAsset",
                   {"data/scenes/broken/MissingAsset.json", "field \"data\"", "data/assets/core/NoSuchAsset.json"}},
        BrokenCase{"AssetOfTheWrongClass", Loader::Scene, "broken/AssetOfWrongType",
                   {"data/scenes/broken/AssetOfWrongType.json", "field \"data\"", "EngineTest.OtherAsset",
                    "EngineTest.TestAsset"}},
        BrokenCase{"UnknownEnumName", Loader::Scene, "broken/UnknownEnumName",
                   {"data/scenes/broken/UnknownEnumName.json", "field \"team\"", "\"Purple\"", "Neutral, Red, Blue"}},
        BrokenCase{"ListForAPlainEnum", Loader::Scene, "broken/ListForPlainEnum",
                   {"data/scenes/broken/ListForPlainEnum.json", "field \"team\"", "flags"}},
        BrokenCase{"DuplicateId", Loader::Scene, "broken/DuplicateId",
                   {"data/scenes/broken/DuplicateId.json", "Second > components[0]", "\"twin\"", "used twice"}},
        BrokenCase{"OverrideForAComponentTheTemplateLacks", Loader::Scene, "broken/SetOnMissingComponent",
                   {"data/scenes/broken/SetOnMissingComponent.json", "Copy", "\"set\"", "EngineTest.Probe"}},
        BrokenCase{"UnknownFieldInAnOverride", Loader::Scene, "broken/UnknownFieldInSet",
                   {"data/scenes/broken/UnknownFieldInSet.json", "Copy > EngineTest.Recorder", "\"tagg\""}},
        BrokenCase{"TemplateIncludingItself", Loader::Prefab, "broken/SelfInclude",
                   {"data/prefabs/broken/SelfInclude.json", "\"template\"", "includes itself"}},
        BrokenCase{"TemplatesIncludingEachOther", Loader::Prefab, "broken/CycleA",
                   {"data/prefabs/broken/CycleA.json", "data/prefabs/broken/CycleB.json", "\"template\"", "includes itself"}},
        BrokenCase{"AssetUnknownField", Loader::Asset, "assets/broken/UnknownField.json",
                   {"data/assets/broken/UnknownField.json", "EngineTest.TestAsset", "unknown field \"wieght\""}},
        BrokenCase{"AssetUnknownType", Loader::Asset, "assets/broken/UnknownType.json",
                   {"data/assets/broken/UnknownType.json", "\"EngineTest.Nope\""}},
        BrokenCase{"AssetWrongTypeInAList", Loader::Asset, "assets/broken/WrongFieldType.json",
                   {"data/assets/broken/WrongFieldType.json", "field \"costs[1]\"", "expected a number"}},
        BrokenCase{"PathOutsideTheDataFolder", Loader::Asset, "../secrets.json", {"data/../secrets.json", "inside the data folder"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// TEST_F supplies no parameter, so this fixture leaves out the parameter interface of
// BrokenContentTest.
class BrokenContentAsyncTest : public EngineTest {};

TEST_F(BrokenContentAsyncTest, AsyncLoadOfBrokenContentReportsTheSameError) {
    // Unlike LoadScene, the asynchronous call must not throw for broken content; the failure is
    // carried by the returned operation.
    engine::AsyncOperationPtr op = engine::SceneManager::LoadSceneAsync("broken/MissingId");
    // One frame has to be enough for the operation to reach its failed state.
    Frame();
    // ASSERT stops the test here if the load did not fail, so Error() is read only for a failed
    // operation.
    ASSERT_TRUE(op->Failed());
    EXPECT_THAT(op->Error(), HasSubstr("data/scenes/broken/MissingId.json"));
    EXPECT_THAT(op->Error(), HasSubstr("field \"target\""));
}

}  // namespace
}  // namespace engine_test
