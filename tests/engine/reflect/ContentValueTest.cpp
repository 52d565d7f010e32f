// Bad values and sizes: numbers a field cannot hold or its Reflect refuses, enum integers that name
// no value, nesting and hierarchies deeper than the loader walks, and huge values quoted in
// messages. Each ends in one ContentError naming the file, the object, the field and the fault,
// quoting the value only as a short excerpt. Also: data assets that refer to each other in cycles
// load as one set of shared objects and free themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using ::testing::HasSubstr;

// A data asset that refers to others of its kind, as tiles and their constraints do.
class LinkAsset : public engine::DataAsset {
public:
    // The name that JSON files give in "type" to create this class.
    static constexpr const char* ClassName = "EngineTest.LinkAsset";
    std::vector<engine::AssetRef<LinkAsset>> links;
    int weight = 0;
    // Lets a test tell one shared load from repeated ones, since reading the same object twice
    // would leave 2 here.
    int loadedCalls = 0;
    // The visiting order matters to the cycle tests. Links come before weight, so every linked
    // asset is loaded, and may refer back to this one, before this asset's weight is read.
    void Reflect(engine::FieldVisitor& v) override {
        DataAsset::Reflect(v);
        v.Field("links", links);
        // A weight of -1 breaks this rule, which is how a test makes an asset fail after its links
        // have been read.
        v.Field("weight", weight, engine::FieldRule::NonNegative());
    }
    void OnLoaded() override { ++loadedCalls; }
};

// Content written per test into a folder of its own.
class TempContentTest : public EngineTest {
protected:
    // The base fixture is set up first, then the asset type is registered and the content root
    // moved, so that both are in place before the test body loads anything.
    void SetUp() override {
        EngineTest::SetUp();
        engine::TypeRegistry::RegisterAsset<LinkAsset>();
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the folder name, which is why it is emptied before use.
        temp_ = std::filesystem::temp_directory_path() / ("voltrik-values-" + std::to_string(::getpid()));
        std::filesystem::remove_all(temp_);
        // Only the place files are read from changes: error messages still begin with "data/", as
        // the tests below expect, and not with the temporary path.
        engine::Content::SetRoot(temp_.string());
    }
    // Caches are emptied because later tests reuse paths such as prefabs/Case.json with other
    // text, and a cached result would hide the new file.
    void TearDown() override {
        engine::ContentLoader::ClearCaches();
        std::error_code ec;
        // The overload with an error code does not throw when deletion fails, so the base TearDown
        // still runs.
        std::filesystem::remove_all(temp_, ec);
        EngineTest::TearDown();
    }
    // Takes a path below the content root and creates missing folders first, because opening an
    // ofstream does not create them.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((temp_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is flushed before a
        // loader opens the file. Binary mode keeps line ends exactly as given.
        std::ofstream(temp_ / path, std::ios::binary) << text;
    }
    // The message of the ContentError that loading template `name` ends in.
    static std::string PrefabError(const std::string& name) {
        // Other exception types are not caught, so a wrong kind of error fails the test instead of
        // passing as a message.
        try {
            engine::ContentLoader::LoadPrefab(name);
        } catch (const engine::ContentError& e) {
            // The text is copied into the returned string before the exception object is
            // destroyed.
            return e.what();
        }
        // Reached only when loading succeeded. The failure is recorded, and the empty string lets
        // the caller's remaining checks run.
        ADD_FAILURE() << "template " << name << " loaded";
        return "";
    }
    // Works like PrefabError, but takes the whole path below the data folder, as LoadAsset does.
    static std::string AssetError(const std::string& path) {
        try {
            engine::ContentLoader::LoadAsset(path);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        ADD_FAILURE() << "asset " << path << " loaded";
        return "";
    }

    std::filesystem::path temp_;
};

// ---- a table of bad values ------------------------------------------------------------------

struct BadValue {
    // Used as the test name suffix, so it must be unique and free of spaces and punctuation.
    const char* name;
    const char* entry;  // the members of a template's root object
    std::vector<std::string> mustMention;
};

void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadValueTest : public TempContentTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, FailsNamingFileObjectFieldAndFault) {
    const BadValue& c = GetParam();
    // The entry is spliced in after the name: "layer": -1 gives { "name": "Thing", "layer": -1 }.
    // It therefore has to be one or more complete members with no trailing comma.
    Write("prefabs/Case.json", std::string(R"({ "name": "Thing", )") + c.entry + " }");
    // Both attempts read the same file, so the second must produce the error again and not a
    // cached template.
    for (int attempt = 0; attempt < 2; ++attempt) {  // a failure is never cached as a success
        SCOPED_TRACE(attempt == 0 ? "first load" : "second load");
        const std::string message = PrefabError("Case");
        EXPECT_THAT(message, HasSubstr("data/prefabs/Case.json: "));
        for (const std::string& part : c.mustMention) EXPECT_THAT(message, HasSubstr(part));
        // The bound applies to all rows, but it is the rows with very long numbers, lists and
        // strings that would break it if the value were quoted whole.
        EXPECT_LT(message.size(), 400u) << "a message quotes a short excerpt, not the value";
    }
}

// Adjacent string literals join at compile time, so both arguments must be literals.
// COMPONENT("EngineTest.Probe", R"("count": 1)") becomes "components": [ { "type":
// "EngineTest.Probe", "count": 1 } ]. Commas inside a literal do not split macro arguments, so
// fields may hold several members.
#define COMPONENT(type, fields) R"("components": [ { "type": ")" type R"(", )" fields R"( } ])"

// Range checks have to come before narrowing: 4294967301 is 2^32 + 5, which cut to 32 bits would
// be 5, a valid count and a valid layer. 1e39 fits a double but exceeds the largest float, about
// 3.4e38. 1e400 exceeds even a double, about 1.8e308, so its row expects a line, a column and a
// JSON path such as components[0].mass, where rows for readable numbers expect the object and
// component. The long number is a 1 with 350 zeros, written without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Content, BadValueTest,
    ::testing::Values(
        // Numbers the JSON reader or the field's type cannot hold.
        BadValue{"NumberBeyondADouble", COMPONENT("Engine.Rigidbody", R"("drag": 0, "mass": 1e400)"),
                 {"line 1, column ", "field \"components[0].mass\"", "number 1e400 is out of range"}},
        BadValue{"LongNumberBeyondADouble", COMPONENT("Engine.Rigidbody", R"("mass": 1)"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000"
                                                                          "00000000000000000000000000000000000000000000000000.0"),
                 {"field \"components[0].mass\"", "number 10000", "...", "is out of range"}},
        BadValue{"NumberBeyondAFloat", R"("transform": { "position": [0, 1e39, 0] })",
                 {"Thing > transform", "field \"position\"", "out of range for a 32-bit float"}},
        BadValue{"WholeNumberBeyondInt64", COMPONENT("EngineTest.Probe", R"("count": 6.7e84)"),
                 {"Thing > EngineTest.Probe", "field \"count\"", "6.7e+84", "out of range"}},
        BadValue{"WholeNumberBeyondInt32", COMPONENT("EngineTest.Probe", R"("count": 4294967301)"),
                 {"field \"count\"", "4294967301", "32-bit integer"}},
        BadValue{"FractionalLayer", COMPONENT("Engine.Rigidbody", R"("mass": 1)") R"(, "layer": 3.5)",
                 {"field \"layer\"", "0 to 31", "3.5"}},
        BadValue{"LayerTruncatedFrom64Bits", R"("layer": 4294967301)", {"Thing", "field \"layer\"", "0 to 31", "4294967301"}},
        BadValue{"NegativeLayer", R"("layer": -1)", {"field \"layer\"", "0 to 31"}},
        BadValue{"ZeroQuaternion", R"("transform": { "rotation": [0, 0, 0, 0] })",
                 {"Thing > transform", "field \"rotation\"", "length 0"}},
        // Values the field's Reflect refuses.
        BadValue{"NegativeMass", COMPONENT("Engine.Rigidbody", R"("mass": -2)"),
                 {"Thing > Engine.Rigidbody", "field \"mass\"", "above 0", "-2"}},
        BadValue{"ZeroMass", COMPONENT("Engine.Rigidbody", R"("mass": 0)"), {"field \"mass\"", "above 0"}},
        BadValue{"NegativeDrag", COMPONENT("Engine.Rigidbody", R"("drag": -0.5)"), {"field \"drag\"", "at least 0"}},
        BadValue{"NegativeRadius", COMPONENT("Engine.SphereCollider", R"("radius": -1)"),
                 {"Engine.SphereCollider", "field \"radius\"", "at least 0"}},
        BadValue{"NegativeBoxSize", COMPONENT("Engine.BoxCollider", R"("size": [1, -1, 1])"),
                 {"Engine.BoxCollider", "field \"size\"", "-1"}},
        BadValue{"CapsuleAxisOutOfRange", COMPONENT("Engine.CapsuleCollider", R"("direction": 3)"),
                 {"field \"direction\"", "from 0 to 2"}},
        BadValue{"FieldOfViewOfAHalfTurn", COMPONENT("Engine.Camera", R"("fieldOfView": 180)"),
                 {"Thing > Engine.Camera", "field \"fieldOfView\"", "below 180"}},
        BadValue{"NegativeFieldOfView", COMPONENT("Engine.Camera", R"("fieldOfView": -60)"), {"field \"fieldOfView\"", "above 0"}},
        BadValue{"NegativeLightIntensity", COMPONENT("Engine.Light", R"("intensity": -1)"), {"field \"intensity\""}},
        BadValue{"VolumeAboveOne", COMPONENT("Engine.AudioSource", R"("volume": 2)"),
                 {"Engine.AudioSource", "field \"volume\"", "from 0 to 1"}},
        BadValue{"BurstOfTwoBillion", COMPONENT("Engine.ParticleSystem", R"("bursts": [{ "time": 0, "count": 2000000000 }])"),
                 {"Engine.ParticleSystem", "field \"bursts[0].count\"", "from 0 to 100000"}},
        BadValue{"NegativeBurstTime", COMPONENT("Engine.ParticleSystem", R"("bursts": [{ "time": -1 }])"),
                 {"field \"bursts[0].time\""}},
        BadValue{"HugeParticleBudget", COMPONENT("Engine.ParticleSystem", R"("maxParticles": 1000000000)"),
                 {"field \"maxParticles\""}},
        BadValue{"HugeEmissionRate", COMPONENT("Engine.ParticleSystem", R"("rateOverTime": 1e30)"), {"field \"rateOverTime\""}},
        BadValue{"NegativeLifetimeInARange", COMPONENT("Engine.ParticleSystem", R"("startLifetime": [-1, 2])"),
                 {"field \"startLifetime\"", "at least 0"}},
        BadValue{"NegativeLineWidth", COMPONENT("Engine.LineRenderer", R"("startWidth": -0.1)"), {"field \"startWidth\""}},
        BadValue{"NegativeFogDensity", COMPONENT("Engine.RenderSettings", R"("fogDensity": -1)"), {"field \"fogDensity\""}},
        // Enums and flags given as integers.
        BadValue{"EnumIntegerOfNoValue", COMPONENT("Engine.Camera", R"("clearFlags": 7)"),
                 {"field \"clearFlags\"", "7", "SolidColor, Depth, Nothing"}},
        BadValue{"NegativeEnumInteger", COMPONENT("EngineTest.Probe", R"("team": -1)"), {"field \"team\"", "-1"}},
        BadValue{"FlagIntegerWithUnknownBits", COMPONENT("Engine.Rigidbody", R"("constraints": 1024)"),
                 {"field \"constraints\"", "1024", "not a combination", "FreezePositionX"}},
        BadValue{"FlagListWithAnIntegerOfNoValue", COMPONENT("EngineTest.Probe", R"("abilities": ["Jump", 8])"),
                 {"field \"abilities\"", "8"}},
        // Huge values are quoted as excerpts.
        BadValue{"LongListForAVector", COMPONENT("EngineTest.Probe", R"("offset": [)"
                                                                      "1111111111, 2222222222, 3333333333, 4444444444, 5555555555, "
                                                                      "6666666666, 7777777777, 8888888888, 9999999999, 1111111111, "
                                                                      "2222222222, 3333333333, 4444444444, 5555555555, 6666666666, "
                                                                      "7777777777, 8888888888, 9999999999, 1111111111, 2222222222]"),
                 {"field \"offset\"", "3 numbers", "[1111111111, 2222222222", "..."}},
        BadValue{"LongStringForAnEnum", COMPONENT("EngineTest.Probe", R"("team": ")"
                                                                        "PurplePurplePurplePurplePurplePurplePurplePurplePurplePurple"
                                                                        "PurplePurplePurplePurplePurplePurplePurplePurplePurplePurple"
                                                                        "PurplePurplePurplePurplePurplePurplePurplePurplePurplePurple\""),
                 {"field \"team\"", "\"PurplePurple", "...", "Neutral, Red, Blue"}}),
    [](const ::testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

#undef COMPONENT

// ---- sizes ----------------------------------------------------------------------------------

TEST_F(TempContentTest, DeepNestingIsAnErrorNotAStackOverflow) {
    {
        SCOPED_TRACE("100,000 nested lists in a field");
        // The brackets balance, so the text is well-formed JSON and depth is the only thing wrong
        // with it. A reader that recursed once per list without a limit could exhaust the stack.
        const int depth = 100000;
        Write("prefabs/Lists.json", R"({ "name": "Thing", "components": [ { "type": "EngineTest.Probe", "offset": )" +
                                        std::string(depth, '[') + std::string(depth, ']') + " } ] }");
        const std::string message = PrefabError("Lists");
        EXPECT_THAT(message, HasSubstr("data/prefabs/Lists.json: "));
        // The closing quote is left out on purpose, because the reported path may go on with list
        // indexes after offset.
        EXPECT_THAT(message, HasSubstr("field \"components[0].offset"));
        // Taking the limit from JsonText keeps the expected text in step when the limit changes.
        EXPECT_THAT(message, HasSubstr("deeper than " + std::to_string(engine::JsonText::MaxDepth)));
        EXPECT_LT(message.size(), 400u);
    }
    {
        SCOPED_TRACE("50,000 nested children");
        std::string text;
        // Each level opens an object and a list, so 50,000 children nest 100,000 containers around
        // the innermost {}. The second loop closes them in reverse order.
        for (int i = 0; i < 50000; ++i) text += R"({ "name": "n", "children": [)";
        text += "{}";
        for (int i = 0; i < 50000; ++i) text += "] }";
        Write("prefabs/Children.json", text);
        const std::string message = PrefabError("Children");
        EXPECT_THAT(message, HasSubstr("data/prefabs/Children.json: "));
        // One step of the path is enough here, since the full path would repeat children[0] for
        // each level and is too long to quote.
        EXPECT_THAT(message, HasSubstr("children[0]"));
        EXPECT_THAT(message, HasSubstr("deeper than"));
    }
}

TEST_F(TempContentTest, MalformedFilesGiveShortMessagesWithTheirLine) {
    // Far longer than the 400 characters allowed for a message, so quoting it whole in any of the
    // three cases fails the size check.
    const std::string longText(100000, 'x');
    struct Case {
        const char* file;
        std::string text;
        const char* mention;
    };
    for (const Case& c : {Case{"prefabs/Unterminated.json", "{ \"name\":\n \"" + longText, "line 2"},
                          Case{"prefabs/LongGarbage.json", "{ \"name\": 1" + longText + " }", "line 1"},
                          Case{"prefabs/LongKey.json", "{ \"" + longText + "\": 1 }", "unknown field \"xxxxxxxx"}}) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        std::string name = c.file;
        // Cuts the folder and the extension off, because LoadPrefab adds them itself:
        // "prefabs/LongKey.json" has 20 characters, and 20 - 13 leaves the 7 of "LongKey".
        name = name.substr(std::string("prefabs/").size(), name.size() - std::string("prefabs/.json").size());
        const std::string message = PrefabError(name);
        EXPECT_THAT(message, HasSubstr(std::string("data/") + c.file + ": "));
        EXPECT_THAT(message, HasSubstr(c.mention));
        EXPECT_LT(message.size(), 400u);
    }
}

TEST_F(TempContentTest, HierarchiesBuiltFromNestedTemplatesAreBoundedToo) {
    // Each file is shallow; stacked through templates they pass the limit.
    auto chain = [](const std::string& leaf, int levels) {
        // Wraps the leaf in the given number of parent objects, so the result is levels + 1
        // objects deep: two levels give n > n > leaf.
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [)";
        text += leaf;
        for (int i = 0; i < levels; ++i) text += "] }";
        return text;
    };
    const int max = engine::ContentLoader::MaxObjectDepth;
    // The component with a list of structs nests its JSON further below the last object. Loading
    // it at full depth shows that the JSON depth limit leaves room for fields on the deepest
    // object allowed.
    const std::string leafWithFields =
        R"({ "name": "leaf", "components": [ { "type": "EngineTest.Probe", "waypoints": [{ "wait": 1 }] } ] })";
    // max - 1 parents and the leaf make exactly max objects, the last depth that loads.
    Write("prefabs/Deepest.json", chain(leafWithFields, max - 1));
    EXPECT_NE(engine::ContentLoader::LoadPrefab("Deepest"), nullptr) << "one file holds the deepest hierarchy allowed";
    // One more parent makes max + 1 objects, the first depth that is refused.
    Write("prefabs/TooDeep.json", chain(R"({ "name": "leaf" })", max));
    EXPECT_THAT(PrefabError("TooDeep"), HasSubstr("nested deeper than " + std::to_string(max)));

    const int half = max / 2;
    Write("prefabs/Lower.json", chain(R"({ "name": "leaf" })", half));
    // The leaf of Upper is an instance of Lower, so the two depths add up. With an even max, say
    // 100, half is 50, and Upper's 50 parents stand above Lower's 51 objects: 101 in all.
    Write("prefabs/Upper.json", chain(R"({ "template": "Lower" })", half));
    // Lower must load by itself first, which shows that the error below comes from the stacking
    // and not from a fault in Lower.
    EXPECT_NE(engine::ContentLoader::LoadPrefab("Lower"), nullptr) << "a hierarchy within the limit loads";
    const std::string message = PrefabError("Upper");
    // The error is charged to the file being loaded, although neither file alone passes the limit.
    EXPECT_THAT(message, HasSubstr("data/prefabs/Upper.json: "));
    EXPECT_THAT(message, HasSubstr("nested deeper than " + std::to_string(engine::ContentLoader::MaxObjectDepth)));
}

// ---- data assets that refer to each other ------------------------------------------------

TEST_F(TempContentTest, DataAssetsReferringToEachOtherShareOneObjectAndFreeThemselves) {
    // Counted before any asset exists, for the comparison after the caches are cleared.
    const std::size_t objectsBefore = engine::Object::LiveCount();
    // Tile links to Column, and Column links back to Tile and on to Self, which links to itself.
    // That covers a cycle of two, a cycle of one, and a link leading from one cycle into another.
    Write("assets/Tile.json", R"({ "type": "EngineTest.LinkAsset", "links": ["assets/Column.json"], "weight": 1 })");
    Write("assets/Column.json", R"({ "type": "EngineTest.LinkAsset", "links": ["assets/Tile.json", "assets/Self.json"] })");
    Write("assets/Self.json", R"({ "type": "EngineTest.LinkAsset", "links": ["assets/Self.json"] })");
    {
        // The inner block ends the life of this shared pointer before the caches are cleared; held
        // any longer, it would keep Tile alive and spoil the count.
        auto tile = engine::ContentLoader::LoadAsset<LinkAsset>("assets/Tile.json");
        // The sizes and pointers are checked with ASSERT because the following lines index and
        // dereference them.
        ASSERT_EQ(tile->links.size(), 1u);
        LinkAsset* column = tile->links[0].Get();
        ASSERT_NE(column, nullptr);
        ASSERT_EQ(column->links.size(), 2u);
        // Column is read while Tile is still loading, so its link back must resolve to the
        // unfinished Tile instead of starting a second load, which would never end.
        EXPECT_EQ(column->links[0].Get(), tile.get()) << "the cycle resolves to the very same object";
        LinkAsset* self = column->links[1].Get();
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(self->links[0].Get(), self);
        EXPECT_EQ(tile->weight, 1) << "the asset's own fields after the cycle are read too";
        // Being reached again through the cycle must not count as another load, so OnLoaded has
        // run once for each of the two.
        EXPECT_EQ(tile->loadedCalls, 1);
        EXPECT_EQ(column->loadedCalls, 1);
        // Column was loaded only as a link, yet asking for it by path must find that same object.
        EXPECT_EQ(engine::ContentLoader::LoadAsset<LinkAsset>("assets/Column.json").get(), column);
    }
    engine::ContentLoader::ClearCaches();
    // If the links kept their targets alive in both directions, Tile and Column would hold each
    // other after the caches let go, and the count would stay above the baseline.
    EXPECT_EQ(engine::Object::LiveCount(), objectsBefore) << "a cycle of assets frees itself";
}

TEST_F(TempContentTest, AFailureInsideACycleLeavesNothingThatRefersToTheFailedAsset) {
    // The bad weight is met only after the links, since Reflect visits them first. Column is thus
    // already read, with a link to Tile, when Tile fails.
    Write("assets/Tile.json", R"({ "type": "EngineTest.LinkAsset", "links": ["assets/Column.json"], "weight": -1 })");
    Write("assets/Column.json", R"({ "type": "EngineTest.LinkAsset", "links": ["assets/Tile.json"] })");
    // The second round starts from whatever the first left behind, so an asset wrongly kept by
    // either failed load would now load without an error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The message must blame Tile's own weight, although the failure comes after a detour
        // through Column and back.
        EXPECT_THAT(AssetError("assets/Tile.json"), HasSubstr("data/assets/Tile.json: EngineTest.LinkAsset, field \"weight\""));
        // Column did load during that attempt, but it refers to the failed tile: it is not kept.
        EXPECT_THAT(AssetError("assets/Column.json"), HasSubstr("data/assets/Tile.json"));
    }
}

}  // namespace
}  // namespace engine_test
