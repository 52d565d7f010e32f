// LocalConfig: loading the defaults resource, the typed conversions of Get (as tables of stored
// texts and what each type reads from them), the text Set writes, and the change event.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/MainLoop.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "Voltrik/Managers/LocalConfig.h"
#include "support/EngineReset.h"

namespace VoltrikTest {
namespace {

using Voltrik::Managers::LocalConfig;

// Each folder below this one serves as a complete content root, with its own config folder. The
// folder itself has none, which one of the failure cases uses.
const std::string FixtureRoot = std::string(VOLTRIK_TEST_FIXTURES) + "/Managers/LocalConfig";

// Works on a single LocalConfig component without the rest of the game.
class LocalConfigTest : public ::testing::Test {
protected:
    // Init is left out on purpose, since some tests need the component before Init and others load
    // their own resource.
    void SetUp() override { config = engine::GameObject::Create("Root")->AddComponent<LocalConfig>(); }
    void TearDown() override {
        // InitFrom may have moved the global content root, so it is put back before the engine is
        // reset and checked.
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        reset_.ResetAndCheck();
    }

    // Init from the fixture folder `name` under tests/fixtures/Managers/LocalConfig.
    void InitFrom(const std::string& name) {
        // The root comes first, because Init reads the defaults from whichever root is current.
        engine::Content::SetRoot(FixtureRoot + "/" + name);
        config->Init();
    }

    engine_test::EngineReset reset_;
    LocalConfig* config = nullptr;
};

// ---- Init ----------------------------------------------------------------------------------------

TEST_F(LocalConfigTest, InitTakesStringsAsTheyAreBooleansAsWordsAndNumbersAsInvariantText) {
    // Whatever its JSON type, a value is kept as text. The seed is the largest unsigned 64-bit
    // number and must keep every digit, which a detour through double would lose. Very small and
    // very large numbers take the exponent form, as in 1E-05 and 1E+21.
    InitFrom("valid");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"console", "True"},        {"touch_control", "False"},
        {"title", "Voltrik"},       {"padded", "  tRuE  "},
        {"lives", "3"},             {"offset", "-7"},
        {"seed", "18446744073709551615"},
        {"ratio", "0.1"},           {"whole", "2"},
        {"tiny", "1E-05"},          {"big", "1E+21"},
        {"quarter", "-0.25"},
    };
    for (const auto& [key, text] : expected) EXPECT_EQ(config->Get<std::string>(key), text) << key;

    // What Init wrote reads back as the JSON said.
    EXPECT_TRUE(config->Get<bool>("console"));
    // The blanks and mixed case were stored untouched; the conversion in Get is what copes with
    // them.
    EXPECT_TRUE(config->Get<bool>("padded"));
    EXPECT_EQ(config->Get<std::int32_t>("offset"), -7);
    EXPECT_EQ(config->Get<double>("ratio"), 0.1);
    EXPECT_EQ(config->Get<double>("big"), 1e21);
    EXPECT_EQ(config->Get<float>("tiny"), 0.00001f);
}

// A second Init replaces the table instead of merging into it: the changed value goes back to True
// and the key added since is gone.
TEST_F(LocalConfigTest, InitDropsTheEarlierTable) {
    InitFrom("valid");
    config->Set<bool>("console", false);
    config->Set<bool>("added_later", true);

    config->Init();

    EXPECT_EQ(config->Get<std::string>("console"), "True");
    EXPECT_THROW(config->Get<bool>("added_later"), engine::KeyNotFound);
}

TEST_F(LocalConfigTest, ShippedDefaultsSupplyEveryKeyTheGameReads) {
    config->Init();  // the data folder's own resource
    // A key missing from the defaults would throw KeyNotFound here, so the loop checks presence as
    // well as the value.
    for (const char* key : {"console", "touch_control", "show_touches"}) EXPECT_FALSE(config->Get<bool>(key)) << key;
}

// Init takes over a resource completely or not at all. Each row fails at a different stage: no
// file, broken syntax, the wrong top-level type, a number too large, and a value of an unsupported
// type.
TEST_F(LocalConfigTest, BadResourceFailsInitAndLeavesTheEarlierTable) {
    InitFrom("valid");
    struct BadCase {
        std::string folder;
        std::string messagePart;
    };
    const std::vector<BadCase> cases = {
        // The folder exists but holds no config/ at all.
        {"", "text resource \"local_config_defaults\" not found"},
        {"malformed", "malformed JSON"},
        {"array", "expected one JSON object"},
        {"huge", "number 1e400 is out of range"},
        {"nested", "\"touch_control\" is array"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE("fixture \"" + c.folder + "\"");
        engine::Content::SetRoot(FixtureRoot + "/" + c.folder);
        try {
            config->Init();
            // ADD_FAILURE records the failure and carries on, so the title check and the remaining
            // rows still run.
            ADD_FAILURE() << "Init succeeded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("data/config/local_config_defaults.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
        // The title comes from the "valid" folder. It must still be there after each failure, so
        // no half-read table may replace the old one.
        EXPECT_EQ(config->Get<std::string>("title"), "Voltrik");
    }
}

// A null in the JSON still creates the key: reading it gives the type's empty value, where an
// absent key would throw KeyNotFound.
TEST_F(LocalConfigTest, NullDefaultIsAKeyWithoutTextThatReadsAsFalseZeroOrEmpty) {
    InitFrom("nulls");
    EXPECT_FALSE(config->Get<bool>("console"));
    EXPECT_EQ(config->Get<std::int32_t>("console"), 0);
    EXPECT_EQ(config->Get<std::int64_t>("console"), 0);
    EXPECT_EQ(config->Get<float>("console"), 0.0f);
    EXPECT_EQ(config->Get<double>("console"), 0.0);
    EXPECT_EQ(config->Get<std::string>("console"), "");
    // An unsupported type is refused even when there is no text to convert.
    EXPECT_THROW(config->Get<short>("console"), engine::InvalidOperation);
    // Set gives the key a text again.
    config->Set<bool>("touch_control", true);
    EXPECT_TRUE(config->Get<bool>("touch_control"));
}

// Before Init there is no table at all. That is reported as InvalidOperation, unlike a missing
// key, and Set is refused too instead of starting a table of its own.
TEST_F(LocalConfigTest, GetAndSetBeforeInitAreRefused) {
    EXPECT_THROW(config->Get<bool>("console"), engine::InvalidOperation);
    EXPECT_THROW(config->Set<bool>("console", true), engine::InvalidOperation);
}

// ---- Get: conversions ----------------------------------------------------------------------------

enum class Fails { Format, Overflow };

// One row of a conversion table: the stored text and what reading it as T must lead to.
template <class T>
struct Conversion {
    std::string text;
    // Holds either the value Get has to return or the kind of error it has to throw, so a row
    // cannot ask for both.
    std::variant<T, Fails> expected;
};

// Adds an Init from the shipped defaults, since Get and Set need a table. The conversion tests
// then use the key "value" as a scratch entry.
class LocalConfigGetTest : public LocalConfigTest {
protected:
    void SetUp() override {
        LocalConfigTest::SetUp();
        config->Init();
    }

    // Stores each text under one key and reads it back as T.
    template <class T>
    void ExpectConversions(const std::vector<Conversion<T>>& cases) {
        for (const Conversion<T>& c : cases) {
            SCOPED_TRACE("\"" + c.text + "\" as " + engine::TypeRegistry::NameOf(typeid(T)));
            // Setting a string stores it unchanged, so any conversion seen below happens in Get.
            config->Set<std::string>("value", c.text);
            // A null result means the row holds the other alternative, so reading Fails in the
            // next branch cannot throw.
            if (const T* value = std::get_if<T>(&c.expected)) {
                // Compared exactly for float and double as well: the result must be the nearest
                // representable value. NaN does not equal itself and therefore has its own test.
                EXPECT_EQ(config->Get<T>("value"), *value);
            } else if (std::get<Fails>(c.expected) == Fails::Format) {
                EXPECT_THROW(config->Get<T>("value"), engine::Format);
            } else {
                EXPECT_THROW(config->Get<T>("value"), engine::Overflow);
            }
        }
    }
};

// Text that is blank at the ends, empty or looks like a number comes back as it was stored.
TEST_F(LocalConfigGetTest, StringIsTheStoredTextUnconverted) {
    ExpectConversions<std::string>({{"  tRuE  ", "  tRuE  "}, {"", ""}, {"1,000", "1,000"}});
}

// Spaces, tabs and line ends around the word are dropped, but a blank inside it is an error.
// Numbers and words such as yes are not taken for booleans.
TEST_F(LocalConfigGetTest, BoolReadsTrueOrFalseInAnyCaseWithBlanksAround) {
    ExpectConversions<bool>({
        {"True", true},
        {"  tRuE  ", true},
        {"\tTRUE\n", true},
        {"False", false},
        {" false", false},
        {"yes", Fails::Format},
        {"1", Fails::Format},
        {"", Fails::Format},
        {"Tru e", Fails::Format},
        {"Truee", Fails::Format},
    });
}

// The limits themselves are read, and one step past either of them overflows. Syntax is judged
// before range: the long row of nines is an overflow, but with an x after it the same digits are a
// format error.
TEST_F(LocalConfigGetTest, Int32ReadsSignedDecimalAndRefusesTextOutsideItsRange) {
    ExpectConversions<std::int32_t>({
        {"+42", 42},
        {"-0", 0},
        {"007", 7},
        {" 12 ", 12},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", Fails::Overflow},
        {"-2147483649", Fails::Overflow},
        {"99999999999999999999", Fails::Overflow},
        {"99999999999999999999x", Fails::Format},
        {"1.5", Fails::Format},
        {"1,000", Fails::Format},
        {"1e3", Fails::Format},
        {"0x10", Fails::Format},
        {"4 2", Fails::Format},
        {"+-1", Fails::Format},
        {"-", Fails::Format},
        {"", Fails::Format},
    });
}

// 2147483648 overflows as a 32-bit number and is an ordinary value here. The overflow rows again
// lie one step past each limit.
TEST_F(LocalConfigGetTest, Int64ReadsSignedDecimalOverItsWiderRange) {
    ExpectConversions<std::int64_t>({
        {"2147483648", 2147483648LL},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", Fails::Overflow},
        {"-9223372036854775809", Fails::Overflow},
        {"12abc", Fails::Format},
    });
}

// Commas are skipped among the digits before the point, wherever they stand, so "1,,0" reads as
// 10. One before the first digit, after the point or in the exponent is an error. Unlike the
// integers, a number out of range does not fail: 1e40 becomes infinity and 1e-50 becomes zero.
TEST_F(LocalConfigGetTest, FloatReadsInvariantNumbersWithThousandsSeparatorsAndExponent) {
    const float infinity = std::numeric_limits<float>::infinity();
    ExpectConversions<float>({
        {"1,000", 1000.0f},
        {"1,000.5", 1000.5f},
        {"1,,0", 10.0f},
        {"1e3", 1000.0f},
        {"+1.5E-1", 0.15f},
        {" -2.5 ", -2.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},  // rounds to the nearest float, not through another type
        {"1e40", infinity},
        {"-1e40", -infinity},
        {"1e-50", 0.0f},
        {"1e99999999999999999999", infinity},
        {"Infinity", infinity},
        {"-infinity", -infinity},
        {",5", Fails::Format},
        {"0.5,", Fails::Format},
        {"1e3,0", Fails::Format},
        {"1.0.0", Fails::Format},
        {"1e", Fails::Format},
        {"1e+", Fails::Format},
        {"e5", Fails::Format},
        {".", Fails::Format},
        {"0x1p3", Fails::Format},
        {"1,5 0", Fails::Format},
        {"abc", Fails::Format},
        {"", Fails::Format},
    });
}

// 16777217 is 2 to the power of 24 plus 1. A float cannot hold it and gives 16777216 in the test
// above; a double keeps it, so a conversion by way of float would show here.
TEST_F(LocalConfigGetTest, DoubleReadsTheSameSyntaxAtDoublePrecision) {
    ExpectConversions<double>({
        {"1,234,567.25", 1234567.25},
        {"0.1", 0.1},
        {"16777217", 16777217.0},
        {"-1e-3", -0.001},
        {"  1E+300\t", 1e300},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"0.000000000000000000000000000001e-400", 0.0},
        {"1,000", 1000.0},
        {"1;000", Fails::Format},
    });
}

// Checked with isnan, because a comparison with NaN is false even for NaN itself.
TEST_F(LocalConfigGetTest, NaNReadsInAnyCase) {
    for (const char* text : {"NaN", "nan", " NAN "}) {
        config->Set<std::string>("value", text);
        EXPECT_TRUE(std::isnan(config->Get<float>("value"))) << text;
        EXPECT_TRUE(std::isnan(config->Get<double>("value"))) << text;
    }
}

TEST_F(LocalConfigGetTest, UnsupportedTypeFailsWithTheConfigMessageNamingKeyAndType) {
    struct Case {
        std::string message;
        // The type to read is a template argument and cannot be stored in a table, so each row
        // wraps its own call.
        std::function<void()> get;
    };
    const std::vector<Case> cases = {
        {"[LocalConfig] Can't get value \"console\" or convert to System.Int16",
         [this] { config->Get<std::int16_t>("console"); }},
        {"[LocalConfig] Can't get value \"console\" or convert to System.UInt32",
         [this] { config->Get<std::uint32_t>("console"); }},
        {"[LocalConfig] Can't get value \"touch_control\" or convert to System.Byte",
         [this] { config->Get<std::uint8_t>("touch_control"); }},
    };
    for (const Case& c : cases) {
        try {
            c.get();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::InvalidOperation& e) {
            // The whole message is compared, including the type's name in the System form, such as
            // System.Int16 for std::int16_t.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The key is looked up before the type is considered.
    EXPECT_THROW(config->Get<std::int16_t>("absent"), engine::KeyNotFound);
}

TEST_F(LocalConfigGetTest, AbsentKeyFailsAndIsNotAdded) {
    EXPECT_THROW(config->Get<std::string>("absent"), engine::KeyNotFound);
    // Asked a second time because the failed first lookup must not have created the key.
    EXPECT_THROW(config->Get<std::string>("absent"), engine::KeyNotFound);
    // Keys compare ordinally: letter case makes another key.
    EXPECT_THROW(config->Get<bool>("Console"), engine::KeyNotFound);
    // Adds a second entry beside "console", which keeps its own value of false.
    config->Set<bool>("Console", true);
    EXPECT_FALSE(config->Get<bool>("console"));
    EXPECT_TRUE(config->Get<bool>("Console"));
}

// ---- Set -----------------------------------------------------------------------------------------

TEST_F(LocalConfigGetTest, SetWritesInvariantTextThatGetReadsBack) {
    // Reading the key as a string shows the exact text that Set stored.
    config->Set<bool>("console", false);
    EXPECT_EQ(config->Get<std::string>("console"), "False");
    config->Set<bool>("console", true);
    EXPECT_EQ(config->Get<std::string>("console"), "True");

    // One key takes several types in turn: an entry holds text and is not tied to the type it was
    // last set with.
    config->Set<std::int32_t>("value", -42);
    EXPECT_EQ(config->Get<std::string>("value"), "-42");
    config->Set<std::int64_t>("value", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(config->Get<std::string>("value"), "-9223372036854775808");
    // Above the signed 64-bit range, so the text has to be made from the unsigned value; taken as
    // signed it would read -1.
    config->Set<std::uint64_t>("value", std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(config->Get<std::string>("value"), "18446744073709551615");
    // The text is the shortest that identifies the float. Widened to double first, it would come
    // out as 0.10000000149011612.
    config->Set<float>("value", 0.1f);
    EXPECT_EQ(config->Get<std::string>("value"), "0.1");
    config->Set("value", "plain text");
    EXPECT_EQ(config->Get<std::string>("value"), "plain text");

    struct TextCase {
        double value;
        std::string text;
    };
    // These rows mark where the exponent form begins: 1e14 is written out and 1e15 becomes 1E+15,
    // while 0.0001 stays plain and 0.00001 becomes 1E-05. Negative zero keeps its sign.
    const std::vector<TextCase> texts = {
        {0.1, "0.1"},       {1.0, "1"},           {-2.5, "-2.5"},      {100000.0, "100000"},
        {1e14, "100000000000000"},                {1e15, "1E+15"},     {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {1.5e-300, "1.5E-300"},                    {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const TextCase& c : texts) {
        config->Set<double>("value", c.value);
        EXPECT_EQ(config->Get<std::string>("value"), c.text);
    }

    // Every double survives the trip through its text, to the last bit.
    for (double value : {0.1, 1.0 / 3.0, -2.5, 123456789.123456789, 1e-300, 5e-324, 1e21,
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        // The list includes 5e-324, the smallest positive double, and both ends of the range,
        // where a text with too few digits would come back as another number.
        config->Set<double>("value", value);
        EXPECT_EQ(config->Get<double>("value"), value) << config->Get<std::string>("value");
    }
    // The last two are the largest float and the smallest positive one.
    for (float value : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.0e-45f}) {
        config->Set<float>("value", value);
        EXPECT_EQ(config->Get<float>("value"), value) << config->Get<std::string>("value");
    }
}

// Get refuses an unknown key but Set accepts it, so keys can be added after Init.
TEST_F(LocalConfigGetTest, SetOfANewKeyAddsIt) {
    EXPECT_THROW(config->Get<bool>("new_switch"), engine::KeyNotFound);
    config->Set<bool>("new_switch", true);
    EXPECT_TRUE(config->Get<bool>("new_switch"));
}

// ---- change event --------------------------------------------------------------------------------

TEST_F(LocalConfigGetTest, EverySetRaisesTheEventAfterStoringAlsoWhenTheValueIsUnchanged) {
    std::vector<std::string> seen;  // key=value as the handler reads it
    // The handler reads the value back through Get, so an event raised before storing would record
    // the old text.
    config->OnLocalValueChanged.Subscribe(
        [this, &seen](const std::string& key) { seen.push_back(key + "=" + config->Get<std::string>(key)); });

    config->Set<bool>("touch_control", true);
    config->Set<bool>("touch_control", true);
    // Neither the repeated true nor this unchanged text is filtered out: three calls give three
    // entries.
    config->Set<std::string>("console", "False");  // the text it already had

    EXPECT_EQ(seen, (std::vector<std::string>{"touch_control=True", "touch_control=True", "console=False"}));
}

// A nested raise runs to its end before the outer one goes on. Setting "console" calls the first
// handler, which sets "show_touches"; both handlers then see "show_touches", and only after that
// does the second handler hear of "console".
TEST_F(LocalConfigGetTest, HandlerThatSetsAgainRaisesTheEventFromInsideTheFirstRaise) {
    std::vector<std::string> calls;
    config->OnLocalValueChanged.Subscribe([this, &calls](const std::string& key) {
        calls.push_back("first:" + key);
        // The condition ends the recursion: the nested event carries "show_touches", so the
        // handler does not set anything again.
        if (key == "console") config->Set<bool>("show_touches", true);
    });
    config->OnLocalValueChanged.Subscribe([&calls](const std::string& key) { calls.push_back("second:" + key); });

    config->Set<bool>("console", true);

    EXPECT_EQ(calls, (std::vector<std::string>{"first:console", "first:show_touches", "second:show_touches",
                                               "second:console"}));
    EXPECT_TRUE(config->Get<bool>("show_touches"));
}

}  // namespace
}  // namespace VoltrikTest
