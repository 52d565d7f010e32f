// Shader files with no GL context: what a file declares (passes, render state, queue, properties,
// keywords), the errors broken files end in, and how Find reports and caches them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/render/Shader.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using ::testing::HasSubstr;

// Feeds shader text straight to Shader::Parse and compares the resulting passes, properties,
// specializations and generated stage sources with expected ones, then goes through Shader::Find
// with files written to a temporary content root. Parse reports a broken file by throwing
// ContentError, while Find turns such a failure into a null result and one logged error, which it
// remembers. Line numbers in the messages and in the #line markers count from the first character
// of the text, so adding or removing a line in a shader string here changes what the tests must
// expect.
constexpr const char* Declared = R"(// a shader with two passes
#queue Transparent+5
#pragma keywords FIRST SECOND
#pragma keywords THIRD FIRST
#property float _Strength 0.5
#property int _Mode 3
#property color _Tint 1 0 0
#property vector _Offset 1 2
#property texture _Mask black
#property float[8] _Weights
#property vector[2] _Pairs
#blend alpha
#zwrite off

#common
float Twice(float x) { return x * 2.0; }

#pass Outline
#cull front
#vertex
void main() { gl_Position = vec4(inPosition, Twice(1.0)); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() { fragColor = _Tint; }

#pass "Fill Inside"
#blend one oneminussrcalpha
#ztest always
#vertex
void main() { gl_Position = vec4(inPosition, 1.0); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(_Strength); }
)";

TEST(ShaderParseTest, ReadsPassesStatesQueuePropertiesAndKeywords) {
    auto shader = engine::Shader::Parse("Test", "data/shaders/Test.shader", Declared);
    // A queue may be a named base plus an offset, and the stored value is their sum.
    EXPECT_EQ(shader->renderQueue(), engine::RenderQueue::Transparent + 5);
    ASSERT_EQ(shader->passCount(), 2);
    EXPECT_EQ(shader->PassName(0), "Outline");
    // Quotes let a pass name contain a space, and they are not part of the name. A name that is
    // not found gives -1 rather than an error.
    EXPECT_EQ(shader->FindPass("Fill Inside"), 1);
    EXPECT_EQ(shader->FindPass("Missing"), -1);

    const engine::RenderState& outline = shader->PassState(0);
    EXPECT_TRUE(outline.blend);
    // The Outline pass has no blend line of its own. Its SrcAlpha factor comes from "#blend alpha"
    // above the first pass.
    EXPECT_EQ(outline.srcBlend, engine::BlendFactor::SrcAlpha);
    EXPECT_FALSE(outline.depthWrite) << "state before the first pass is every pass's default";
    EXPECT_EQ(outline.cull, engine::CullMode::Front);
    const engine::RenderState& fill = shader->PassState(1);
    EXPECT_EQ(fill.srcBlend, engine::BlendFactor::One);
    EXPECT_EQ(fill.dstBlend, engine::BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(fill.depthTest, engine::CompareFunction::Always);
    // "#cull front" was written inside Outline. The second pass starts again from the file's
    // defaults, so it is back to culling back faces.
    EXPECT_EQ(fill.cull, engine::CullMode::Back) << "a pass's own state stays in that pass";

    EXPECT_EQ(shader->keywords(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
    // FIRST is bit 0 and THIRD is bit 2, which gives 0b101. The order of the request does not
    // matter, and a name the shader does not declare adds no bit.
    EXPECT_EQ(shader->KeywordMask({"THIRD", "UNKNOWN", "FIRST"}), 0b101u);

    struct Expect {
        const char* name;
        engine::ShaderPropertyType type;
        glm::vec4 value;
        int arraySize;
    };
    // Components left out of a default are filled in by type: the colour "1 0 0" gets alpha 1,
    // while the vector "1 2" gets zeros. An arraySize of 0 marks a property that is not an array.
    const std::vector<Expect> expected = {
        {"_Strength", engine::ShaderPropertyType::Float, {0.5f, 0, 0, 0}, 0},
        {"_Mode", engine::ShaderPropertyType::Int, {3, 0, 0, 0}, 0},
        {"_Tint", engine::ShaderPropertyType::Color, {1, 0, 0, 1}, 0},
        {"_Offset", engine::ShaderPropertyType::Vector, {1, 2, 0, 0}, 0},
        {"_Mask", engine::ShaderPropertyType::Texture, {0, 0, 0, 0}, 0},
        {"_Weights", engine::ShaderPropertyType::FloatArray, {0, 0, 0, 0}, 8},
        {"_Pairs", engine::ShaderPropertyType::VectorArray, {0, 0, 0, 0}, 2},
    };
    ASSERT_EQ(shader->properties().size(), expected.size());
    for (const Expect& e : expected) {
        const engine::ShaderProperty* p = shader->FindProperty(engine::Shader::PropertyToID(e.name));
        // Stops the test here on a missing property, because the following lines dereference the
        // pointer.
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->type, e.type) << e.name;
        EXPECT_EQ(p->defaultValue, e.value) << e.name;
        EXPECT_EQ(p->arraySize, e.arraySize) << e.name;
    }
    EXPECT_EQ(shader->FindProperty(engine::Shader::PropertyToID("_Mask"))->defaultTexture, engine::DefaultTexture::Black);

    // The stages carry the common code, the keyword defines and #line markers into the file.
    const std::string fragment = shader->StageSource(1, 0b010, false, false);
    EXPECT_THAT(fragment, HasSubstr("#version 330 core"));
    // The mask 0b010 selects bit 1 alone, so SECOND is defined and FIRST is not.
    EXPECT_THAT(fragment, HasSubstr("#define SECOND 1"));
    EXPECT_THAT(fragment, ::testing::Not(HasSubstr("#define FIRST")));
    EXPECT_THAT(fragment, HasSubstr("float Twice"));
    EXPECT_THAT(fragment, HasSubstr("uniform float _Weights[8];"));
    EXPECT_THAT(fragment, HasSubstr("#line 32\nlayout(location = 0) out vec4 fragColor;\nvoid main() { fragColor = vec4(_Strength); }"));
    // With both flags set, the same pass is written for GLSL ES instead of desktop GLSL.
    EXPECT_THAT(shader->StageSource(0, 0, true, true), HasSubstr("#version 300 es"));
}

// The first pass has no #pass line: its stages start right after the declarations and become pass
// 0, so Other is pass 1. Pass 0 reads all three specialized values and pass 1 reads just Kind,
// which the variant checks below depend on.
constexpr const char* ShaderTest_Specialized = R"(#property int _Mode 1
#property float _Count 2
#property float[4] _Values
#pragma specialize 0..3 _Mode Kind=_Values[0]
#pragma specialize -2..5 _Count
#vertex
void main() { gl_Position = vec4(inPosition, 1.0); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(float(_Mode) + _Count + Kind); }
#pass Other
#vertex
void main() { gl_Position = vec4(inPosition, 1.0); }
#fragment
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(Kind); }
)";

TEST(ShaderParseTest, SpecializedValuesBecomeConstantsOnlyWhereTheKeyGivesAWholeNumberInRange) {
    auto shader = engine::Shader::Parse("Test", "data/shaders/Test.shader", ShaderTest_Specialized);
    const auto& specs = shader->specializations();
    ASSERT_EQ(specs.size(), 3u);
    EXPECT_EQ(specs[0].name, "_Mode");
    // An element of -1 marks a plain property. An alias such as Kind stores the id of the array it
    // reads and the index in it.
    EXPECT_EQ(specs[0].element, -1);
    EXPECT_EQ(specs[1].name, "Kind");
    EXPECT_EQ(specs[1].propertyId, engine::Shader::PropertyToID("_Values"));
    EXPECT_EQ(specs[1].element, 0);
    EXPECT_EQ(specs[2].min, -2);
    EXPECT_EQ(specs[2].max, 5);

    constexpr int Generic = engine::ShaderVariantKey::Generic;
    // The first argument is the index of the specialization and the second is the material's
    // value. The upper bound belongs to the range, so 3 is kept, while 4 falls back to Generic.
    EXPECT_EQ(shader->SpecializedConstant(0, 3.0f), 3);
    EXPECT_EQ(shader->SpecializedConstant(0, 4.0f), Generic) << "beyond the range";
    EXPECT_EQ(shader->SpecializedConstant(0, 1.5f), Generic) << "not whole";
    EXPECT_EQ(shader->SpecializedConstant(2, -2.0f), -2);
    // NaN must be turned away before any conversion to int, since converting it is undefined in
    // C++.
    EXPECT_EQ(shader->SpecializedConstant(2, std::numeric_limits<float>::quiet_NaN()), Generic);

    // An empty list of constants leaves all values generic: properties stay uniforms and the alias
    // expands to the array element it stands for.
    const std::string generic = shader->StageSource(0, engine::ShaderVariantKey{0, {}}, false, false);
    EXPECT_THAT(generic, HasSubstr("uniform int _Mode;"));
    EXPECT_THAT(generic, HasSubstr("uniform float _Count;"));
    EXPECT_THAT(generic, HasSubstr("#define Kind _Values[0]"));
    // The constants 2, 1, -1 belong to _Mode, Kind and _Count. Each is written in its property's
    // own type, so the int becomes 2 while the float becomes -1.0. The alias is a macro, and its
    // value stands in parentheses.
    const std::string constant = shader->StageSource(0, engine::ShaderVariantKey{0, {2, 1, -1}}, false, true);
    EXPECT_THAT(constant, HasSubstr("const int _Mode = 2;"));
    EXPECT_THAT(constant, HasSubstr("const float _Count = -1.0;"));
    EXPECT_THAT(constant, HasSubstr("#define Kind (1.0)"));
    EXPECT_THAT(constant, ::testing::Not(HasSubstr("uniform int _Mode")));
    EXPECT_THAT(constant, HasSubstr("uniform float _Values[4];")) << "the array's other elements stay uniforms";
    // The key is checked again when the source is written: 7 is outside 0..3 and 9 is outside
    // -2..5, so neither is baked in.
    EXPECT_THAT(shader->StageSource(0, engine::ShaderVariantKey{0, {7, Generic, 9}}, false, false),
                HasSubstr("uniform int _Mode;"))
        << "a constant outside the range is read from the uniform";
    // The middle value is Generic and is left out of the description.
    EXPECT_EQ(shader->DescribeVariant(engine::ShaderVariantKey{0, {2, Generic, -1}}), "_Mode = 2, _Count = -1");

    // A pass that does not read a value is not compiled again for each of its values.
    EXPECT_EQ(&shader->GetVariant(1, engine::ShaderVariantKey{0, {1, 1, 2}}),
              &shader->GetVariant(1, engine::ShaderVariantKey{0, {2, 1, -1}}));
    // Here Kind changes from 1 to 0, and pass 1 does read it, so the two keys must lead to
    // different variants.
    EXPECT_NE(&shader->GetVariant(1, engine::ShaderVariantKey{0, {1, 1, 2}}),
              &shader->GetVariant(1, engine::ShaderVariantKey{0, {1, 0, 2}}));
    // These are the two keys that shared a variant in pass 1. Pass 0 also reads _Mode and _Count,
    // which differ between them.
    EXPECT_NE(&shader->GetVariant(0, engine::ShaderVariantKey{0, {1, 1, 2}}),
              &shader->GetVariant(0, engine::ShaderVariantKey{0, {2, 1, -1}}));
    // Pass 1 does not mention _Mode, so its declaration stays a uniform even though the key holds
    // a constant for it.
    EXPECT_THAT(shader->StageSource(1, engine::ShaderVariantKey{0, {2, 1, -1}}, false, false), HasSubstr("uniform int _Mode;"));
}

// Ids are handed out by name without any shader being parsed, and asking again for a name gives
// the same id. PropertyName is the way back from id to name.
TEST(ShaderParseTest, PropertyIdsAreStableAndDistinct) {
    const int a = engine::Shader::PropertyToID("_ShaderTestA");
    EXPECT_EQ(engine::Shader::PropertyToID("_ShaderTestA"), a);
    EXPECT_NE(engine::Shader::PropertyToID("_ShaderTestB"), a);
    EXPECT_EQ(engine::Shader::PropertyName(a), "_ShaderTestA");
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of letters and digits; the strings in mustMention may appear anywhere in the message, in
// any order.
struct BrokenShader {
    const char* name;
    const char* text;
    std::vector<std::string> mustMention;
};
// GoogleTest finds this overload through the type's namespace and uses it when it prints a
// parameter, so a failure shows the case name instead of raw bytes.
void PrintTo(const BrokenShader& c, std::ostream* os) { *os << c.name; }

// The smallest text that parses: one vertex and one fragment stage. It has no #pass line, so it
// can be a whole file with an implied pass or follow the header of an explicit one.
constexpr const char* Stages = "#vertex\nvoid main() {}\n#fragment\nvoid main() {}\n";

class BrokenShaderTest : public ::testing::TestWithParam<BrokenShader> {};

TEST_P(BrokenShaderTest, FailsWithTheFileTheLineAndTheProblem) {
    const BrokenShader& c = GetParam();
    try {
        engine::Shader::Parse("Broken", "data/shaders/Broken.shader", c.text);
        // Without this line, a text that parses would pass the test, because the message is
        // examined only when an error is thrown.
        ADD_FAILURE() << "parsing did not fail";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("data/shaders/Broken.shader"));
        for (const std::string& part : c.mustMention) EXPECT_THAT(e.what(), HasSubstr(part));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenShaderTest,
    ::testing::Values(
        BrokenShader{"UnknownDirective", "#pass\n#blending alpha\n", {"line 2", "#blending"}},
        BrokenShader{"VersionLine", "#version 330\n", {"line 1", "#version"}},
        BrokenShader{"CodeOutsideAStage", "// fine\nfloat x;\n", {"line 2", "outside"}},
        BrokenShader{"PreprocessorOutsideAStage", "#define X 1\n", {"line 1", "#define"}},
        BrokenShader{"UnknownPropertyType", "#property colour _Tint\n", {"line 1", "colour"}},
        BrokenShader{"PropertyTwice", "#property float _A\n#property int _A\n", {"line 2", "twice"}},
        BrokenShader{"BadDefault", "#property float _A lots\n", {"line 1", "lots"}},
        BrokenShader{"BadArray", "#property float[0] _A\n", {"line 1", "positive"}},
        BrokenShader{"HugeArray", "#property float[1000000000] _A\n", {"line 1", "at most 1024"}},
        BrokenShader{"VectorArrayBeyondTheUniformStorage", "#property vector[257] _A\n", {"line 1", "at most 256"}},
        BrokenShader{"NotANumberDefault", "#property float _A nan\n", {"line 1", "\"nan\" is not a number"}},
        BrokenShader{"InfiniteDefault", "#property vector _A 1 inf\n", {"line 1", "\"inf\""}},
        BrokenShader{"IntDefaultBeyondInt", "#property int _A 1e30\n", {"line 1", "fits 32 bits"}},
        BrokenShader{"QueueNotANumber", "#queue nan\n", {"line 1", "\"nan\""}},
        BrokenShader{"QueueOffsetInfinite", "#queue Geometry+inf\n", {"line 1", "\"+inf\""}},
        BrokenShader{"QueueBeyondTheLast", "#queue 1e10\n", {"line 1", "from 0 to 5000"}},
        BrokenShader{"QueueOffsetBelowZero", "#queue Background-1001\n", {"line 1", "from 0 to 5000"}},
        BrokenShader{"FractionalQueue", "#queue Geometry+0.5\n", {"line 1", "whole number"}},
        BrokenShader{"BadKeyword", "#pragma keywords 9LIVES\n", {"line 1", "9LIVES"}},
        BrokenShader{"SpecializeWithoutEntries", "#pragma specialize 0..3\n", {"line 1", "#pragma specialize"}},
        BrokenShader{"SpecializeBadRange", "#property int _A\n#pragma specialize 0-3 _A\n", {"line 2", "\"0-3\""}},
        BrokenShader{"SpecializeDownwards", "#property int _A\n#pragma specialize 3..0 _A\n", {"line 2", "upwards"}},
        BrokenShader{"SpecializeHugeRange", "#property int _A\n#pragma specialize 0..1000 _A\n", {"line 2", "at most 64"}},
        BrokenShader{"SpecializeUndeclared", "#pragma specialize 0..1 _Nothing\n", {"line 1", "_Nothing", "not a declared"}},
        BrokenShader{"SpecializeAColour", "#property color _C\n#pragma specialize 0..1 _C\n", {"line 2", "only int and float"}},
        BrokenShader{"SpecializeBeyondTheArray", "#property float[2] _V\n#pragma specialize 0..1 K=_V[2]\n",
                     {"line 2", "2 elements"}},
        BrokenShader{"SpecializeAliasOfAPlainProperty", "#property float _F\n#pragma specialize 0..1 K=_F\n",
                     {"line 2", "ALIAS=_Array[INDEX]"}},
        BrokenShader{"SpecializeTwice", "#property int _A\n#pragma specialize 0..1 _A\n#pragma specialize 0..2 _A\n",
                     {"line 3", "twice"}},
        BrokenShader{"SpecializeAliasIsAProperty", "#property int _A\n#property float[2] _V\n#pragma specialize 0..1 _A=_V[0]\n",
                     {"line 3", "name of a property"}},
        BrokenShader{"BadBlend", "#blend sometimes\n", {"line 1", "sometimes"}},
        BrokenShader{"BadFactor", "#blend one many\n", {"line 1", "many"}},
        BrokenShader{"BadZTest", "#ztest lessish\n", {"line 1", "lessish"}},
        BrokenShader{"BadCull", "#cull sideways\n", {"line 1", "#cull"}},
        BrokenShader{"BadZWrite", "#zwrite maybe\n", {"line 1", "#zwrite"}},
        BrokenShader{"QueueInsideAPass", "#pass\n#queue Geometry\n", {"line 2", "before the first pass"}},
        BrokenShader{"CommonAfterAPass", "#pass\n#common\n", {"line 2", "#common"}},
        BrokenShader{"NoPass", "// nothing\n#property float _A\n", {"no pass"}},
        BrokenShader{"PassWithoutFragment", "#pass Only\n#vertex\nvoid main() {}\n", {"pass 0 \"Only\"", "#fragment"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Find ----------------------------------------------------------------------------------

class ShaderFindTest : public EngineTest {};

TEST_F(ShaderFindTest, AMissingShaderLogsOneErrorNamingTheFileAndIsNull) {
    // The content root has to be in place before the first Find, which looks for the file under
    // it.
    TempContent content;
    LogCapture log;
    EXPECT_EQ(engine::Shader::Find("Nowhere/Missing"), nullptr);
    EXPECT_EQ(engine::Shader::Find("Nowhere/Missing"), nullptr);
    const std::vector<std::string> errors = log.OfType(engine::LogType::Error);
    // Two calls with one error between them show that a null result is remembered as well, not
    // just a shader that was found.
    ASSERT_EQ(errors.size(), 1u) << "the answer is cached, so the error shows once";
    EXPECT_THAT(errors[0], HasSubstr("data/shaders/Nowhere/Missing.shader"));
    EXPECT_THAT(errors[0], HasSubstr("not found"));
}

TEST_F(ShaderFindTest, ABrokenShaderLogsOneErrorNamingTheFileAndLineAndIsNull) {
    TempContent content;
    // The bad blend mode is on the third line, after the property and the pass. The valid stages
    // that follow leave it as the one mistake in the file.
    content.Write("shaders/Broken.shader", std::string("#property float _A\n#pass\n#blend sideways\n") + Stages);
    LogCapture log;
    EXPECT_EQ(engine::Shader::Find("Broken"), nullptr);
    EXPECT_EQ(engine::Shader::Find("Broken"), nullptr);
    const std::vector<std::string> errors = log.OfType(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("data/shaders/Broken.shader: line 3"));
}

TEST_F(ShaderFindTest, FindsOneShaderPerFileInTheContentRootOnly) {
    // Starts without the copy of the shipped shaders. With the copy in place, looking up "Lit"
    // below could not show that the shipped folder is left alone.
    TempContent content(false);
    content.Write("shaders/UI/Plain.shader", Stages);
    // Creates a folder whose name ends in .shader, so the path exists but cannot be read as a
    // file. It must be reported as a folder, not as missing.
    std::filesystem::create_directories(std::filesystem::path(engine::Content::Root()) / "shaders/Folder.shader");
    LogCapture log;
    engine::Shader* plain = engine::Shader::Find("UI/Plain");
    ASSERT_NE(plain, nullptr);
    // A second lookup returns the same object, so pointers to a shader can be compared to tell
    // whether it is the same one.
    EXPECT_EQ(engine::Shader::Find("UI/Plain"), plain);
    EXPECT_EQ(plain->name(), "UI/Plain");
    EXPECT_EQ(plain->displayPath(), "data/shaders/UI/Plain.shader");
    // The shipped folder is not searched when the content comes from elsewhere.
    EXPECT_EQ(engine::Shader::Find("Lit"), nullptr);
    EXPECT_EQ(engine::Shader::Find("Folder"), nullptr);
    EXPECT_EQ(engine::Shader::Find("../escape"), nullptr) << "names stay inside the data folder";
    // ElementsAre fixes both the number and the order of the errors: one for each failed lookup,
    // in the order of the calls above, and none from the lookups of "UI/Plain".
    EXPECT_THAT(log.OfType(engine::LogType::Error),
                ::testing::ElementsAre(HasSubstr("data/shaders/Lit.shader: shader \"Lit\" not found"),
                                       HasSubstr("data/shaders/Folder.shader: is a folder"),
                                       HasSubstr("not a path inside the data folder")));
}

}  // namespace
}  // namespace engine_test
