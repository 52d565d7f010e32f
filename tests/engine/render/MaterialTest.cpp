// Materials with no GL context: property values by id and by name with the shader's defaults,
// keywords, copies, a renderer's own instance against its shared material, and material files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/ContentLoader.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "RenderTestSupport.h"

namespace engine_test {
namespace {

using ::testing::HasSubstr;
using engine::Color;
using engine::Material;

// Sets material values, keywords and queues and reads them back, first on bare materials, then
// through renderers, and last from JSON files. Most tests start from the "Lit" shader found here,
// whose declared properties, defaults and keywords they rely on. A failed lookup is reported but
// does not stop the test, which goes on with a null shader. The file tests write materials, scenes
// and prefabs into temporary content and load them through the engine's own loaders, so references
// between files are resolved on the way.
engine::Shader* Lit() {
    engine::Shader* s = engine::Shader::Find("Lit");
    EXPECT_NE(s, nullptr);
    return s;
}

class MaterialTest : public EngineTest {};

// ---- values --------------------------------------------------------------------------------

struct ValueCase {
    // Serves both as the test's name and as the end of the property name, so it must be unique and
    // alphanumeric.
    const char* kind;
    // Sets a value through the id form and checks it through both forms.
    std::function<void(Material&, int id, const std::string& name)> setAndCheck;
};
// Without this, GoogleTest would print the parameter, a std::function included, as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.kind; }

class MaterialValueTest : public EngineTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(MaterialValueTest, ReadsBackByIdAndByNameWhatWasSetEitherWay) {
    Material m(Lit());
    // A name of its own for each kind, such as "_MaterialTestColor", which Lit does not declare;
    // HasProperty can therefore turn true only through the set.
    const std::string name = std::string("_MaterialTest") + GetParam().kind;
    const int id = engine::Shader::PropertyToID(name);
    EXPECT_FALSE(m.HasProperty(name)) << "undeclared and unset";
    GetParam().setAndCheck(m, id, name);
    EXPECT_TRUE(m.HasProperty(id));
}

// The cases set by id and read by name, then set a different value by name and read by id. The
// changed value matters: if the two forms kept separate entries, the second read would return the
// old one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MaterialValueTest,
    ::testing::Values(
        ValueCase{"Color",
                  [](Material& m, int id, const std::string& name) {
                      m.SetColor(id, {0.1f, 0.2f, 0.3f, 0.4f});
                      EXPECT_EQ(m.GetColor(name), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
                      m.SetColor(name, Color::Red());
                      EXPECT_EQ(m.GetColor(id), Color::Red());
                      EXPECT_EQ(m.GetVector(id), glm::vec4(1, 0, 0, 1)) << "colours and vectors share a value";
                  }},
        ValueCase{"Vector",
                  [](Material& m, int id, const std::string& name) {
                      m.SetVector(id, {1, 2, 3, 4});
                      EXPECT_EQ(m.GetVector(name), glm::vec4(1, 2, 3, 4));
                      m.SetVector(name, {5, 6, 7, 8});
                      EXPECT_EQ(m.GetVector(id), glm::vec4(5, 6, 7, 8));
                  }},
        ValueCase{"Float",
                  [](Material& m, int id, const std::string& name) {
                      m.SetFloat(id, 2.5f);
                      EXPECT_EQ(m.GetFloat(name), 2.5f);
                      m.SetFloat(name, -1.0f);
                      EXPECT_EQ(m.GetFloat(id), -1.0f);
                  }},
        ValueCase{"Int",
                  [](Material& m, int id, const std::string& name) {
                      m.SetInt(id, 4);
                      EXPECT_EQ(m.GetInt(name), 4);
                      m.SetInt(name, -7);
                      EXPECT_EQ(m.GetInt(id), -7);
                      // An int can also be read as a float, so -7 comes back as -7.0f.
                      EXPECT_EQ(m.GetFloat(id), -7.0f);
                  }},
        ValueCase{"Texture",
                  [](Material& m, int id, const std::string& name) {
                      engine::Texture2D a(1, 1), b(2, 2);
                      m.SetTexture(id, &a);
                      EXPECT_EQ(m.GetTexture(name), &a);
                      m.SetTexture(name, &b);
                      EXPECT_EQ(m.GetTexture(id), &b);
                      m.SetTexture(id, nullptr);
                      EXPECT_EQ(m.GetTexture(id), nullptr);
                      {
                          // The block ends the texture's life while the material still refers to
                          // it: setting a texture does not keep it alive, so the getter has to
                          // notice that it is gone.
                          engine::Texture2D gone(1, 1);
                          m.SetTexture(id, &gone);
                      }
                      EXPECT_EQ(m.GetTexture(id), nullptr) << "a destroyed texture reads as null, never dangles";
                  }},
        ValueCase{"FloatArray",
                  [](Material& m, int id, const std::string& name) {
                      // An array that was never set reads as empty, not as an error.
                      EXPECT_TRUE(m.GetFloatArray(id).empty());
                      m.SetFloatArray(id, {1, 2, 3});
                      EXPECT_EQ(m.GetFloatArray(name), (std::vector<float>{1, 2, 3}));
                      // Setting again replaces the whole array, and the length may change: 3
                      // elements before, 361 now.
                      m.SetFloatArray(name, std::vector<float>(361, 0.5f));
                      EXPECT_EQ(m.GetFloatArray(id).size(), 361u);
                  }}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(MaterialTest, UnsetPropertiesReadTheShaderDefaultsOrZero) {
    Material m(Lit());
    // A property the shader declares counts as present even though this material has set nothing,
    // unlike the undeclared name in the value tests.
    EXPECT_TRUE(m.HasProperty("_BaseColor"));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_Wrap"), 0.2f);
    // With neither a set value nor a declaration to fall back on, the getter gives zero.
    EXPECT_EQ(m.GetVector("_NotDeclared"), glm::vec4(0.0f));
    EXPECT_EQ(m.GetTexture("_PaletteTex"), nullptr);
    EXPECT_EQ(m.renderQueue(), engine::RenderQueue::Geometry);
    m.SetRenderQueue(3100);
    EXPECT_EQ(m.renderQueue(), 3100);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), engine::RenderQueue::Geometry) << "-1 goes back to the shader's queue";
    EXPECT_EQ(m.passCount(), 1);

    Material none(nullptr);
    none.SetColor("_BaseColor", Color::Red());
    EXPECT_EQ(none.GetColor("_BaseColor"), Color::Red()) << "a material without a shader still holds values";
    EXPECT_EQ(none.passCount(), 0);
}

TEST_F(MaterialTest, KeywordsSwitchOnAndOffAndOnlyDeclaredOnesSelectAVariant) {
    Material m(Lit());
    EXPECT_FALSE(m.IsKeywordEnabled("PALETTE"));
    m.EnableKeyword("PALETTE");
    // Enabling twice must not store the keyword twice: the list below holds PALETTE once. It also
    // comes back sorted, with CUSTOM first although it was enabled last.
    m.EnableKeyword("PALETTE");
    m.EnableKeyword("CUSTOM");
    EXPECT_TRUE(m.IsKeywordEnabled("PALETTE"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"CUSTOM", "PALETTE"}));
    // PALETTE is the lowest bit of the mask, hence 1; CUSTOM has no bit at all.
    EXPECT_EQ(m.keywordMask(), 1u) << "CUSTOM is kept but the shader does not declare it";
    m.SetKeyword("PALETTE", false);
    EXPECT_FALSE(m.IsKeywordEnabled("PALETTE"));
    EXPECT_EQ(m.keywordMask(), 0u);
    m.DisableKeyword("CUSTOM");
    // Switching off a keyword that was never on does nothing.
    m.DisableKeyword("NEVER_ON");
    EXPECT_TRUE(m.shaderKeywords().empty());
}

TEST_F(MaterialTest, TheVariantKeyFollowsTheSpecializedValuesAsTheyChange) {
    // The material gets only a raw pointer to this shader, so the shader is declared first and
    // outlives both materials. The specialize line lists two constants with the range 0 to 3,
    // _Mode and the second element of _Values, and they appear in the key in that order.
    auto shader = engine::Shader::Parse("Test", "data/shaders/Test.shader", R"(#pragma keywords ON
#property int _Mode 2
#property float[3] _Values
#pragma specialize 0..3 _Mode Second=_Values[1]
#vertex
void main() {}
#fragment
void main() {}
)");
    // Stands in the key for a constant whose value is not baked into the variant.
    constexpr int G = engine::ShaderVariantKey::Generic;
    Material m(shader.get());
    EXPECT_EQ(m.variantKey(), (engine::ShaderVariantKey{0, {2, G}})) << "the default, and no array sent yet";
    // One element is sent, but the shader specializes on index 1, so that constant stays generic.
    m.SetFloatArray("_Values", {9.0f});
    EXPECT_EQ(m.variantKey().constants, (std::vector<int>{2, G})) << "an element not sent keeps the uniform's value";
    m.SetFloatArray("_Values", {9.0f, 3.0f});
    m.SetInt("_Mode", 0);
    m.EnableKeyword("ON");
    // ON, the first declared keyword, gives mask 1; _Mode is 0, and _Values[1] = 3.0 becomes the
    // constant 3.
    EXPECT_EQ(m.variantKey(), (engine::ShaderVariantKey{1, {0, 3}}));
    Material copy(m);
    // 4 lies outside 0 to 3, so the copy falls back to the generic constant for _Mode.
    copy.SetInt("_Mode", 4);
    EXPECT_EQ(copy.variantKey().constants, (std::vector<int>{G, 3}));
    EXPECT_EQ(m.variantKey().constants, (std::vector<int>{0, 3})) << "the copy's change leaves the original alone";
}

TEST_F(MaterialTest, CopiesAreIndependent) {
    Material original(Lit());
    original.SetColor("_BaseColor", Color::Red());
    original.EnableKeyword("PALETTE");
    Material copy = original;
    EXPECT_EQ(copy.GetColor("_BaseColor"), Color::Red());
    EXPECT_TRUE(copy.IsKeywordEnabled("PALETTE"));
    // Values and keywords are copied, the version is not: two materials with equal contents can
    // still be told apart by it.
    EXPECT_NE(copy.version(), original.version());
    copy.SetColor("_BaseColor", Color::Green());
    copy.DisableKeyword("PALETTE");
    EXPECT_EQ(original.GetColor("_BaseColor"), Color::Red());
    EXPECT_TRUE(original.IsKeywordEnabled("PALETTE"));

    Material other(engine::Shader::Find("Sprite"));
    // Takes over the values but not the shader, so a Sprite material can receive what was set on a
    // Lit one.
    other.CopyPropertiesFromMaterial(original);
    EXPECT_EQ(other.shader()->name(), "Sprite");
    EXPECT_EQ(other.GetColor("_BaseColor"), Color::Red());
}

// ---- a renderer's instance -----------------------------------------------------------------

TEST_F(MaterialTest, RendererInstanceIsMadeOnceFromTheSharedMaterialAndLeavesItAlone) {
    auto shared = std::make_shared<Material>(Lit());
    shared->SetColor("_BaseColor", Color::Red());
    engine::GameObject* go = engine::GameObject::Create("Unit");
    go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    // Until an instance exists, the renderer draws with the shared material itself.
    EXPECT_EQ(renderer->drawMaterial(), shared.get());
    EXPECT_FALSE(renderer->HasMaterialInstance());

    // The call to material() is what makes the instance, copied from the shared material as it is
    // now. Code that only wants to look should use sharedMaterial() or drawMaterial(), which leave
    // the renderer sharing.
    Material* own = renderer->material();
    EXPECT_EQ(renderer->material(), own) << "the same instance every time";
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->GetColor("_BaseColor"), Color::Red());
    // Written to the instance only; the shared material must still read the shader's default of
    // (0, 0, 0, 0).
    own->SetColor("_EmissionColor", Color::Green());
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_EQ(renderer->sharedMaterial(), shared);
    EXPECT_EQ(renderer->drawMaterial(), own);

    renderer->SetSharedMaterial(std::make_shared<Material>(Lit()));
    EXPECT_FALSE(renderer->HasMaterialInstance()) << "a new shared material drops the instance";

    auto* sprite = engine::GameObject::Create("Figure")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sharedMaterial(), nullptr);
    EXPECT_EQ(sprite->material()->shader()->name(), "Sprite") << "without a material, the built-in default is copied";
}

// ---- material files ------------------------------------------------------------------------

class MaterialFileTest : public EngineTest {
protected:
    // The engine is set up before the content, and TearDown undoes this in reverse, so the
    // temporary content exists only while the base fixture is up.
    void SetUp() override {
        EngineTest::SetUp();
        content_ = std::make_unique<TempContent>();
    }
    void TearDown() override {
        content_.reset();
        EngineTest::TearDown();
    }
    // Encodes tightly packed RGBA rows, top row first, so rgba must hold w * h * 4 bytes. The
    // writer hands its output to the callback with &png as context; the lambda captures nothing,
    // as it has to convert to a plain C function pointer. A failed ASSERT leaves this helper only,
    // not the calling test.
    void WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) const {
        std::string png;
        auto append = [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        };
        ASSERT_NE(stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4), 0);
        content_->Write(path, png);
    }
    std::unique_ptr<TempContent> content_;
};

TEST_F(MaterialFileTest, LoadsShaderPropertiesKeywordsAndQueueAndRenderersShareIt) {
    // Image files list the top row first: the red texel is the texture's top-left.
    WritePng("textures/Palette.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    content_->Write("materials/Tile.json", R"({
        "type": "Engine.Material", "shader": "Lit", "renderQueue": 2100, "keywords": ["PALETTE"],
        "properties": { "_BaseColor": "#FF8000", "_EmissionColor": [0, 0, 0.5, 1], "_Wrap": 0.5,
                        "_PaletteTex": "textures/Palette.png" } })");
    content_->Write("scenes/Tiles.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Engine.MeshFilter", "mesh": "Cube" },
                                       { "type": "Engine.MeshRenderer", "material": "materials/Tile.json" } ] },
        { "name": "B", "components": [ { "type": "Engine.MeshFilter", "mesh": "Sphere" },
                                       { "type": "Engine.MeshRenderer", "material": "materials/Tile.json" } ] } ] })");
    // Loading the scene pulls in the material, and through it the shader and the texture; "Tiles"
    // stands for scenes/Tiles.json.
    engine::Scene* scene = engine::SceneManager::LoadScene("Tiles");
    auto* a = scene->FindRootObject("A")->GetComponent<engine::MeshRenderer>();
    auto* b = scene->FindRootObject("B")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(a->sharedMaterial(), nullptr);
    // Both renderers name the same path and must get the very same material object, not two equal
    // ones.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(scene->FindRootObject("B")->GetComponent<engine::MeshFilter>()->sharedMesh()->name, "Sphere");

    const Material& m = *a->sharedMaterial();
    // The JSON gives no name, so it comes from the file name without its extension.
    EXPECT_EQ(m.name(), "Tile");
    EXPECT_EQ(m.shader()->name(), "Lit");
    EXPECT_EQ(m.renderQueue(), 2100);
    EXPECT_TRUE(m.IsKeywordEnabled("PALETTE"));
    // 80 in hex is 128, so green is 128 / 255; a colour written with six digits gets alpha 1.
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Wrap"), 0.5f);
    auto* palette = dynamic_cast<engine::Texture2D*>(m.GetTexture("_PaletteTex"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->width(), 2);
    // Pixel rows count from the bottom, the reverse of the file. Of the four texels written, red,
    // green, blue and white, the first is at (0, 1) and the last at (1, 0).
    EXPECT_EQ(palette->GetPixel(0, 1), Color::Red());
    EXPECT_EQ(palette->GetPixel(1, 0), Color::White());

    // Asking A for its material gives it an instance of its own, so B goes on drawing with the
    // colour from the file.
    a->material()->SetColor("_BaseColor", Color::Green());
    EXPECT_EQ(b->drawMaterial()->GetColor("_BaseColor"), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

struct BrokenMaterial {
    const char* name;
    const char* json;
    // Texts the message must contain besides the paths of the two files, which are checked for
    // every case.
    std::vector<std::string> mustMention;
};
void PrintTo(const BrokenMaterial& c, std::ostream* os) { *os << c.name; }

class BrokenMaterialTest : public MaterialFileTest, public ::testing::WithParamInterface<BrokenMaterial> {};

TEST_P(BrokenMaterialTest, FailsWithAContentErrorNamingTheFileAndTheField) {
    const BrokenMaterial& c = GetParam();
    content_->Write("materials/Bad.json", c.json);
    // The bad material is reached through a prefab, so the error passes through two files and its
    // message must name both, the one that refers and the one that is wrong.
    content_->Write("prefabs/Holder.json", R"({ "name": "Holder", "components": [
        { "type": "Engine.MeshRenderer", "material": "materials/Bad.json" } ] })");
    try {
        engine::ContentLoader::LoadPrefab("Holder");
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test through GoogleTest.
        ADD_FAILURE() << "loading did not fail";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("data/prefabs/Holder.json"));
        EXPECT_THAT(e.what(), HasSubstr("data/materials/Bad.json"));
        for (const std::string& part : c.mustMention) EXPECT_THAT(e.what(), HasSubstr(part));
    }
}

// Each case breaks one thing in an otherwise valid material. UnknownKeyword also expects PALETTE,
// which its JSON never mentions: the message has to list a keyword the shader does declare. The
// escaped quotes around "shader" make the match require the quoted field name, not just the word.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMaterialTest,
    ::testing::Values(
        BrokenMaterial{"NoShader", R"({ "type": "Engine.Material" })", {"\"shader\""}},
        BrokenMaterial{"MissingShader", R"({ "type": "Engine.Material", "shader": "Nope" })", {"\"shader\"", "Nope"}},
        BrokenMaterial{"UndeclaredProperty",
                       R"({ "type": "Engine.Material", "shader": "Lit", "properties": { "_Glow": 1 } })",
                       {"_Glow"}},
        BrokenMaterial{"WrongValueKind",
                       R"({ "type": "Engine.Material", "shader": "Lit", "properties": { "_Wrap": "much" } })",
                       {"_Wrap"}},
        BrokenMaterial{"UnknownKeyword", R"({ "type": "Engine.Material", "shader": "Lit", "keywords": ["SHINY"] })",
                       {"keywords", "SHINY", "PALETTE"}},
        BrokenMaterial{"MissingTexture",
                       R"({ "type": "Engine.Material", "shader": "Lit", "properties": { "_PaletteTex": "textures/None.png" } })",
                       {"_PaletteTex", "textures/None.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine_test
