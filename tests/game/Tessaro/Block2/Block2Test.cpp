// The layer-list block on the null backend: what each layer kind packs, enables and expands, the
// material state a refresh writes per slot, and when it refreshes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiTestSupport.h"
#include "Tessaro/Block2/Block2.h"
#include "Tessaro/Block2/Block2Types.h"
#include "Tessaro/Block2/ImageBlur.h"

namespace Tessaro2Test {
namespace {

using engine::Color;
using Tessaro::GradientColorType;
using Tessaro::ImageSizingType;
using Tessaro::Tessaro2::Block2;
using Tessaro::Tessaro2::BlockLayer;
using Tessaro::Tessaro2::BlockLayerType;

// Each test starts with a fresh canvas from SetUp and hangs its block on it through MakeBlock.
// Results are read back from the block's material, so the tests check what the shader would
// receive and not the block's private state.
class Block2Test : public engine_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    Block2* MakeBlock(glm::vec2 size = {200, 200}) {
        engine_test::RectSpec spec;
        spec.sizeDelta = size;
        return MakeGraphic<Block2>(canvas_, "Block", spec);
    }
    // The whole array comes back, so comparing it with == also checks its length: a slot that a
    // layer filled holds ten floats, while an unused one reads as eleven zeros.
    static std::vector<float> Values(const engine::Material& m, int slot) {
        return m.GetFloatArray("_LayerValues" + std::to_string(slot));
    }
    static bool On(const engine::Material& m, int slot) { return m.IsKeywordEnabled("LAYER_" + std::to_string(slot)); }

    engine::GameObject* canvas_ = nullptr;
};

// All fields beyond kind and name keep their defaults, and several expectations below depend on
// those defaults, such as the opaque black border and the gradient centred at one half.
BlockLayer Layer(BlockLayerType type, const std::string& name = "") {
    BlockLayer l;
    l.type = type;
    l.name = name;
    return l;
}

// ---- packing ---------------------------------------------------------------------------------

struct PackCase {
    const char* name;
    BlockLayer layer;
    std::vector<float> values;
};

std::vector<PackCase> PackCases() {
    std::vector<PackCase> cases;
    {
        BlockLayer l = Layer(BlockLayerType::SolidColor);
        l.solidColor.color = {0.1f, 0.2f, 0.3f, 0.4f};
        cases.push_back({"SolidColor", l, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 0, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::GradientColor);
        l.gradientColor.type = GradientColorType::Angular;
        l.gradientColor.position = {0.25f, 0.75f};
        l.gradientColor.size = {0.3f, 0.6f};
        l.gradientColor.angle = 90;
        // After the kind come the gradient type (Angular is 3), the position and the size. The
        // angle is authored in degrees but packed as a fraction of a turn, so 90 becomes 90 / 360
        // = 0.25.
        cases.push_back({"GradientColor", l, {1, 3, 0.25f, 0.75f, 0.3f, 0.6f, 0.25f, 0, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::GradientColor);
        cases.push_back({"GradientColorDefaults", l, {1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::Image);
        l.image.size = {30, 40};
        // With no texture the size goes out as 0 x 0 although 30 x 40 was authored. The rest is
        // still packed from the defaults: centre position, no blur radius, quality 4 and 32
        // directions.
        cases.push_back({"ImageWithoutTexture", l, {2, 0, 0, 0.5f, 0.5f, 0, 4, 32, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::Border);
        l.border.width = 3;
        l.border.color = {1, 0.5f, 0.25f, 0.75f};
        cases.push_back({"Border", l, {3, 3, 1, 0.5f, 0.25f, 0.75f, 0, 0, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::GradientBorder);
        l.gradientBorder.width = 2;
        l.gradientBorder.type = GradientColorType::Diamond;
        l.gradientBorder.position = {0.1f, 0.2f};
        l.gradientBorder.size = {0.3f, 0.4f};
        l.gradientBorder.angle = 180;
        // The layout is that of the gradient fill with the width put in before the type, which
        // moves every later value up by one. The angle of 180 degrees packs as 0.5.
        cases.push_back({"GradientBorder", l, {4, 2, 2, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0, 0}});
    }
    {
        BlockLayer l = Layer(BlockLayerType::Shadow);
        l.shadow.inset = true;
        l.shadow.color = {0.2f, 0.4f, 0.6f, 0.8f};
        l.shadow.position = {3, -4};
        l.shadow.blur = 2;
        l.shadow.spread = 1;
        // A shadow is the one kind that uses all ten values: kind, inset flag, four colour
        // channels, two offsets, blur and spread. There is no room left for another shadow
        // parameter without making the array longer.
        cases.push_back({"Shadow", l, {5, 1, 0.2f, 0.4f, 0.6f, 0.8f, 3, -4, 2, 1}});
    }
    {
        // Only the selected kind counts; the others keep their values.
        BlockLayer l = Layer(BlockLayerType::Border);
        l.solidColor.color = {0.9f, 0.9f, 0.9f, 0.9f};
        l.border.width = 1;
        cases.push_back({"OnlyTheSelectedKind", l, {3, 1, 0, 0, 0, 1, 0, 0, 0, 0}});
    }
    return cases;
}

TEST_F(Block2Test, EachKindPacksItsTenValues) {
    Block2* block = MakeBlock();
    for (PackCase& c : PackCases()) {
        SCOPED_TRACE(c.name);
        // GetValues takes the block because an image's size can depend on the block's size. The
        // length is asserted before the loop so that a wrong count stops here and does not index
        // past the expected values.
        const std::vector<float> v = c.layer.GetValues(*block);
        ASSERT_EQ(v.size(), 10u);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], c.values[i]) << "value " << i;
    }
}

struct SizingCase {
    ImageSizingType sizing;
    glm::vec2 expected;
};

// The texture is 100 x 50 and the block 200 x 200, so the two axes would need scales of 2 and 4.
// Cover takes the larger scale and gives 400 x 200, Contain takes the smaller and gives 200 x 100,
// and both keep the 2:1 shape. Stretch copies the block's size, and Manual is the one sizing that
// uses the authored 30 x 40.
TEST_F(Block2Test, AnImageIsSizedByItsSizingAgainstTheBlock) {
    Block2* block = MakeBlock({200, 200});
    RenderUi();
    engine::Texture2D texture(100, 50);
    BlockLayer l = Layer(BlockLayerType::Image);
    l.image.texture = &texture;
    l.image.size = {30, 40};
    l.image.position = {0.2f, 0.7f};
    l.image.blurRadius = 0.03f;
    l.image.blurQuality = 6;
    l.image.blurDirections = 16;
    const SizingCase cases[] = {{ImageSizingType::Manual, {30, 40}},
                                {ImageSizingType::Stretch, {200, 200}},
                                {ImageSizingType::Cover, {400, 200}},
                                {ImageSizingType::Contain, {200, 100}}};
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sizing));
        l.image.sizing = c.sizing;
        const std::vector<float> v = l.GetValues(*block);
        const std::vector<float> expected{2, c.expected.x, c.expected.y, 0.2f, 0.7f, 0.03f, 6, 16, 0, 0};
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], expected[i]) << "value " << i;
    }
    EXPECT_EQ(l.GetTexture(), &texture);
    // A number outside the enum must throw and not fall back to some sizing. The texture has to be
    // set for this, since the case without one packs a zero size.
    l.image.sizing = static_cast<ImageSizingType>(7);
    EXPECT_THROW(l.GetValues(*block), engine::ArgumentOutOfRange);
}

struct EnablingCase {
    const char* name;
    BlockLayer layer;
    bool enabled;
};

TEST_F(Block2Test, EachKindIsEnabledOnlyWhenItWouldShow) {
    engine::Texture2D texture(4, 4);
    std::vector<EnablingCase> cases;
    // Each case edits a fresh layer of its kind, so whatever it does not touch is at its default.
    // The generic edit parameter lets every case pass its own lambda, including the one that
    // captures the texture.
    auto add = [&](const char* name, BlockLayerType type, auto edit, bool enabled) {
        BlockLayer l = Layer(type);
        edit(l);
        cases.push_back({name, l, enabled});
    };
    add("solid", BlockLayerType::SolidColor, [](BlockLayer&) {}, true);
    add("solid transparent", BlockLayerType::SolidColor, [](BlockLayer& l) { l.solidColor.color.a = 0; }, false);
    add("gradient", BlockLayerType::GradientColor, [](BlockLayer&) {}, true);
    add("image without texture", BlockLayerType::Image, [](BlockLayer&) {}, false);
    add("image", BlockLayerType::Image, [&](BlockLayer& l) { l.image.texture = &texture; }, true);
    add("border without width", BlockLayerType::Border, [](BlockLayer&) {}, false);
    add("border", BlockLayerType::Border, [](BlockLayer& l) { l.border.width = 1; }, true);
    add("border transparent", BlockLayerType::Border, [](BlockLayer& l) { l.border.width = 1, l.border.color.a = 0; }, false);
    add("gradient border without width", BlockLayerType::GradientBorder, [](BlockLayer&) {}, false);
    add("gradient border", BlockLayerType::GradientBorder, [](BlockLayer& l) { l.gradientBorder.width = 1; }, true);
    // The colour is visible, but with no offset, blur or spread the shadow lies exactly beneath
    // the block, so drawing it would change nothing.
    add("shadow under the block", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.color.a = 0.5f; }, false);
    // The offset is compared with zero under a small tolerance. A length of 2e-5 counts as moved,
    // while the next case's (5e-6, 5e-6), about 7.1e-6 long, does not.
    add("shadow moved a hair", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.position = {2e-5f, 0}; }, true);
    add("shadow moved less", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.position = {5e-6f, 5e-6f}; }, false);
    add("shadow blurred", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.blur = 1; }, true);
    // A negative spread shrinks the shadow but still enables it, so the check is for a spread that
    // differs from zero, not for a positive one.
    add("shadow spread", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.spread = -1; }, true);
    add("shadow transparent", BlockLayerType::Shadow, [](BlockLayer& l) { l.shadow.blur = 1, l.shadow.color.a = 0; }, false);
    for (EnablingCase& c : cases) EXPECT_EQ(c.layer.GetEnabling(), c.enabled) << c.name;
}

TEST_F(Block2Test, OnlyOuterShadowsExpandAndTheBlockTakesTheLargestOfAllLayers) {
    BlockLayer shadow = Layer(BlockLayerType::Shadow);
    shadow.shadow.position = {3, -4};
    shadow.shadow.blur = 2;
    shadow.shadow.spread = 1;
    // The offset counts by its absolute value on each axis, and blur 2 with spread 1 adds 2 to
    // both: 3 becomes 5 and -4 becomes 6.
    EXPECT_EQ(shadow.GetExpansion(), glm::vec2(5, 6));
    // An inset shadow is drawn inside the block, so the same offset, blur and spread need no extra
    // room around it.
    shadow.shadow.inset = true;
    EXPECT_EQ(shadow.GetExpansion(), glm::vec2(0, 0));
    BlockLayer border = Layer(BlockLayerType::Border);
    border.border.width = 8;
    EXPECT_EQ(border.GetExpansion(), glm::vec2(0, 0));

    Block2* block = MakeBlock();
    // A transparent shadow (disabled) still counts, and so does one after the tenth layer; one
    // shrunk by its spread never makes the expansion negative.
    BlockLayer shrunk = Layer(BlockLayerType::Shadow);
    shrunk.shadow.spread = -6;
    block->layers.push_back(shrunk);
    // The comma operator finishes Refresh before expansion() is read, so the value compared
    // belongs to the layers as they are now. The spread of -6 is held at zero on both axes.
    EXPECT_EQ((block->Refresh(), block->expansion()), glm::vec2(0, 0));
    BlockLayer hidden = Layer(BlockLayerType::Shadow);
    hidden.shadow.color.a = 0;
    hidden.shadow.position = {7, 0};
    block->layers.push_back(hidden);
    // The two shadows and these nine fills make eleven layers, so the late shadow has index 11,
    // past the last slot the shader has. It cannot be drawn, but its expansion still counts.
    for (int i = 0; i < 9; ++i) block->layers.push_back(Layer(BlockLayerType::SolidColor));
    BlockLayer late = Layer(BlockLayerType::Shadow);
    late.shadow.position = {0, 9};
    block->layers.push_back(late);
    block->Refresh();
    // The maximum is taken for each axis on its own: 7 comes from the transparent shadow's x and 9
    // from the late shadow's y, so no single layer has this expansion.
    EXPECT_EQ(block->expansion(), glm::vec2(7, 9));
    EXPECT_EQ(block->GetMaterial()->GetVector("_Expansion"), glm::vec4(7, 9, 0, 0));
}

// ---- the material ------------------------------------------------------------------------------

TEST_F(Block2Test, ARefreshWritesEverySlotInLayerOrder) {
    Block2* block = MakeBlock({120, 80});
    block->cornersRadius = {100, 5, 0, 300};  // beyond half the block: sent as authored
    BlockLayer shadow = Layer(BlockLayerType::Shadow, "shadow");
    shadow.shadow.color = {0, 0, 0, 0.5f};  // nothing moves it: off, yet its values go out
    BlockLayer fill = Layer(BlockLayerType::GradientColor, "fill");
    BlockLayer border = Layer(BlockLayerType::Border, "border");
    border.border.width = 2;
    block->layers = {shadow, fill, border};
    block->Refresh();

    const engine::Material& m = *block->GetMaterial();
    EXPECT_EQ(m.shader()->name(), "UI/Block2");
    EXPECT_EQ(m.GetVector("_CornersRadius"), glm::vec4(100, 5, 0, 300));
    EXPECT_EQ(m.GetVector("_Size"), glm::vec4(120, 80, 0, 0));
    EXPECT_EQ(m.GetVector("_Expansion"), glm::vec4(0, 0, 0, 0));

    EXPECT_FALSE(On(m, 0));
    // The values are kind 5, not inset, black at alpha 0.5, then zeros. A slot is switched off by
    // its keyword alone, so values must not be taken as a sign that a layer is drawn.
    EXPECT_EQ(Values(m, 0), (std::vector<float>{5, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0}));
    EXPECT_EQ(m.GetTexture("_LayerTexture0"), nullptr);
    EXPECT_TRUE(On(m, 1));
    EXPECT_EQ(Values(m, 1)[0], 1.0f);
    ASSERT_NE(m.GetTexture("_LayerTexture1"), nullptr);
    // The default gradient resolution gives a texture 256 texels high. Kinds that have no texture
    // of their own, like the shadow in slot 0, set null.
    EXPECT_EQ(m.GetTexture("_LayerTexture1")->height(), 256);
    EXPECT_TRUE(On(m, 2));
    EXPECT_EQ(Values(m, 2)[0], 3.0f);
    // Slots past the last layer are written as well, with the keyword off, zero values and no
    // texture. Otherwise a block whose list got shorter would go on showing its former layers.
    for (int k = 3; k < Block2::Slots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(On(m, k));
        EXPECT_EQ(Values(m, k), std::vector<float>(11, 0.0f));
        EXPECT_EQ(m.GetTexture("_LayerTexture" + std::to_string(k)), nullptr);
    }
    EXPECT_FALSE(m.IsKeywordEnabled("LAYER_10"));

    // The gradient texture is baked once per layer data.
    engine::Texture* baked = m.GetTexture("_LayerTexture1");
    block->Refresh();
    // The pointers are compared, so a second texture with the same pixels would fail. Baking again
    // on each refresh would create a new texture every time although nothing changed.
    EXPECT_EQ(block->GetMaterial()->GetTexture("_LayerTexture1"), baked);
}

// With two layers named "a" the earlier one wins, and the comparison is case-sensitive. The result
// points into the layers vector itself, so edits through it change the block, and it goes stale
// once the vector reallocates.
TEST_F(Block2Test, GetLayerFindsTheFirstExactName) {
    Block2* block = MakeBlock();
    EXPECT_EQ(block->GetLayer("a"), nullptr);
    block->layers = {Layer(BlockLayerType::SolidColor, "a"), Layer(BlockLayerType::Border, "b"),
                     Layer(BlockLayerType::Shadow, "a")};
    EXPECT_EQ(block->GetLayer("a"), &block->layers[0]);
    EXPECT_EQ(block->GetLayer("b"), &block->layers[1]);
    EXPECT_EQ(block->GetLayer("A"), nullptr);
    EXPECT_EQ(block->GetLayer(""), nullptr);
}

TEST_F(Block2Test, ALayerOfNoKnownKindStopsTheRefreshWhichTheFrameLogsOnceAndRetries) {
    Block2* block = MakeBlock();
    block->layers = {Layer(static_cast<BlockLayerType>(9), "odd")};
    EXPECT_THROW(block->Refresh(), engine::KeyNotFound);
    // The capture starts after the direct Refresh above, so it counts what the frames log. Two
    // failing frames must give one error, or a broken layer would fill the log at frame rate.
    engine_test::LogCapture log;
    EXPECT_NO_THROW(RenderUi());
    EXPECT_NO_THROW(RenderUi());
    EXPECT_EQ(log.OfType(engine::LogType::Error).size(), 1u);
    // The failure must not switch the block off for good: once the kind is valid, the next frame
    // refreshes it with no further call.
    block->layers[0].type = BlockLayerType::SolidColor;
    RenderUi();
    EXPECT_TRUE(On(*block->GetMaterial(), 0));
}

// ---- when it refreshes -------------------------------------------------------------------------

TEST_F(Block2Test, ChangesMadeByCodeShowAfterTheNextFrame) {
    Block2* block = MakeBlock();
    block->layers = {Layer(BlockLayerType::SolidColor, "fill")};
    RenderUi();
    // This reference is kept across frames, so a refresh has to update the same material object in
    // place. Replacing the material would leave the later checks reading the old one.
    const engine::Material& m = *block->GetMaterial();
    EXPECT_EQ(Values(m, 0)[1], 1.0f);

    // The field is written directly and nothing tells the block about it, so the frame itself has
    // to pick up the change.
    block->GetLayer("fill")->solidColor.color = {0.25f, 0.5f, 0.75f, 1};
    EXPECT_EQ(Values(m, 0)[1], 1.0f) << "not before the frame";
    RenderUi();
    EXPECT_EQ(Values(m, 0), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0, 0, 0, 0, 0}));

    block->GetLayer("fill")->solidColor.color.a = 0;
    RenderUi();
    EXPECT_FALSE(On(m, 0));
}

TEST_F(Block2Test, ResizingAndEnablingRefresh) {
    Block2* block = MakeBlock({100, 50});
    // No frame has been rendered yet, so this size can come only from the refresh made when the
    // block was enabled.
    EXPECT_EQ(block->GetMaterial()->GetVector("_Size"), glm::vec4(100, 50, 0, 0)) << "when enabled";
    engine_test::Rect(block->gameObject())->sizeDelta = {60, 30};
    RenderUi();
    EXPECT_EQ(block->size(), glm::vec2(60, 30));
    EXPECT_EQ(block->GetMaterial()->GetVector("_Size"), glm::vec4(60, 30, 0, 0));
}

TEST_F(Block2Test, TheQuadCarriesCornerDirectionsOnlyWhenExpanded) {
    Block2* block = MakeBlock({40, 20});
    RenderUi();
    for (const engine::UIVertex& v : block->vertices()) EXPECT_EQ(v.uv1, glm::vec4(0.0f));

    BlockLayer shadow = Layer(BlockLayerType::Shadow);
    shadow.shadow.blur = 4;
    block->layers = {shadow};
    RenderUi();
    ASSERT_EQ(block->vertices().size(), 4u);
    // The corners run bottom left, top left, top right, bottom right. Each direction points
    // outward from the centre, which tells the shader which way to push that vertex. The order has
    // to match the uv0 formula below, which gives (0,0), (0,1), (1,1), (1,0).
    const glm::vec4 directions[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(block->vertices()[static_cast<std::size_t>(i)].uv1, directions[i]) << i;
        EXPECT_EQ(block->vertices()[static_cast<std::size_t>(i)].uv0, glm::vec2(i >= 2, i == 1 || i == 2)) << i;
    }
}

// Scene files name the component by this exact string, so changing it would stop existing content
// from loading.
TEST_F(Block2Test, IsRegisteredForContentUnderItsName) {
    Tessaro::Tessaro2::RegisterBlock2Types();
    const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::FindByName("Tessaro.Tessaro2.Block2");
    ASSERT_NE(entry, nullptr);
}

TEST_F(Block2Test, LoadsItsLayersFromContent) {
    // The scene loader finds component types by their registered name, so registration has to come
    // before LoadScene.
    Tessaro::Tessaro2::RegisterBlock2Types();
    engine::Content::SetRoot(VOLTRIK_TEST_FIXTURES);
    engine::SceneManager::LoadScene("ui/Block2Layers");
    Frame();
    engine::GameObject* card = engine::GameObject::Find("Canvas/Card");
    ASSERT_NE(card, nullptr);
    auto* block = card->GetComponent<Block2>();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->layers.size(), 3u);
    EXPECT_EQ(block->cornersRadius, glm::vec4(8, 8, 0, 8));
    EXPECT_EQ(block->GetLayer("drop")->type, BlockLayerType::Shadow);
    EXPECT_EQ(block->GetLayer("fill")->gradientColor.type, GradientColorType::Radial);
    EXPECT_EQ(block->GetLayer("fill")->gradientColor.resolution, Tessaro::GradientResolution::K64);
    EXPECT_EQ(block->GetLayer("edge")->border.width, 2.0f);
    EXPECT_EQ(block->expansion(), glm::vec2(3, 7));
    const engine::Material& m = *block->GetMaterial();
    EXPECT_TRUE(On(m, 0) && On(m, 1) && On(m, 2));
    // The height of 64 matches the K64 resolution read from the file. The default would give 256,
    // so this shows that the loaded value reached the baked texture.
    EXPECT_EQ(m.GetTexture("_LayerTexture1")->height(), 64);
}

struct BadContentCase {
    const char* name;
    const char* block;  // the component's fields
    const char* field;  // named in the error
};

class Block2BadContentTest : public Block2Test, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(Block2BadContentTest, IsRefusedNamingTheFileAndTheField) {
    Tessaro::Tessaro2::RegisterBlock2Types();
    // One folder per case: the cases run in parallel processes.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / (std::string("block2content-") + GetParam().name);
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete on disk before LoadScene reads it.
    std::ofstream(root / "scenes" / "Bad.json")
        << R"({"objects": [{"name": "Canvas", "rectTransform": {}, "components": [{"type": "Engine.UI.Canvas"}],)"
        << R"("children": [{"name": "Card", "rectTransform": {}, "components": [{"type": "Tessaro.Tessaro2.Block2", )"
        << GetParam().block << "}]}]}]}";
    engine::Content::SetRoot(root.string());
    try {
        engine::SceneManager::LoadScene("Bad");
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().field), std::string::npos) << what;
    }
}

// The last four cases give no layer kind, yet faults in different kinds' fields are all refused,
// so a layer's fields are checked whether or not their kind is selected. The case name serves both
// as test name and folder name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, Block2BadContentTest,
    ::testing::Values(BadContentCase{"NegativeRadius", R"("cornersRadius": [8, 8, -2, 8])", "cornersRadius"},
                      BadContentCase{"UnknownKind", R"("layers": [{"type": "Sparkle"}])", "type"},
                      BadContentCase{"AngleBeyondATurn", R"("layers": [{"gradientColor": {"angle": 400}}])", "angle"},
                      BadContentCase{"NegativeBorder", R"("layers": [{"border": {"width": -1}}])", "width"},
                      BadContentCase{"NegativeBlur", R"("layers": [{"shadow": {"blur": -1}}])", "blur"},
                      BadContentCase{"UnknownResolution", R"("layers": [{"gradientBorder": {"resolution": "K100"}}])",
                                     "resolution"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the image's blur and its file ------------------------------------------------------------

struct BlurPlanCase {
    const char* name;
    glm::vec2 shown;
    float scale, radius, quality;
    glm::ivec2 target;
    int kernel;
};

// The reach in pixels is radius times shown size times scale, and the kernel may span at most
// twice the quality in texels. At scale 3 the reach is 0.03 * 600 = 18 pixels. Over 8 texels that
// is 2.25 pixels each, and 600 / 2.25 and 300 / 2.25 round up to 267 x 134. At scale 1 the reach
// of 6 fits within 8, so a texel stays one pixel.
TEST_F(Block2Test, TheBlurredCopyIsNoFinerThanAPixelAndItsKernelSpansTheReach) {
    engine::Texture2D texture(64, 32);
    using Tessaro::Tessaro2::ImageBlur;
    const BlurPlanCase cases[] = {
        {"small reach: pixel texels", {200, 100}, 1, 0.03f, 4, {200, 100}, 6},
        {"at scale 3", {200, 100}, 3, 0.03f, 4, {267, 134}, 8},
        {"wide reach: coarse texels", {200, 100}, 1, 0.2f, 4, {40, 20}, 8},
        {"quality 9: the largest kernel", {200, 100}, 1, 0.2f, 9, {90, 45}, 18},
        {"quality 0: one tap a side", {200, 100}, 1, 0.2f, 0, {5, 3}, 1},
        {"huge: at most 1024 a side", {1e6f, 10}, 1, 0.001f, 4, {1024, 1}, 1},
        {"no radius", {200, 100}, 1, 0, 4, {0, 0}, 0},
        {"reach under half a pixel", {200, 100}, 1, 0.002f, 4, {0, 0}, 0},
        {"smaller than a pixel", {0.5f, 100}, 1, 0.1f, 4, {0, 0}, 0},
    };
    for (const BlurPlanCase& c : cases) {
        const ImageBlur::Plan plan = ImageBlur::Measure(&texture, c.shown, c.scale, c.radius, c.quality);
        EXPECT_EQ(plan.target, c.target) << c.name;
        EXPECT_EQ(plan.radius, c.kernel) << c.name;
        if (c.kernel > 0) {
            // Sigma is a third of the kernel radius, so the taps reach out to three sigma, where a
            // Gaussian has nearly faded out. Plans without a blur are skipped, as nothing is
            // promised about their sigma.
            EXPECT_FLOAT_EQ(plan.sigma, static_cast<float>(c.kernel) / 3.0f) << c.name;
        }
    }
    EXPECT_EQ(ImageBlur::Measure(nullptr, {200, 100}, 1, 0.1f, 4).radius, 0) << "no image";
}

TEST_F(Block2Test, AnImageIsBlurredOnlyWhenItOrItsBlurChanges) {
    Block2* block = MakeBlock({100, 100});
    engine::Texture2D texture(20, 10), other(20, 10);
    block->layers = {Layer(BlockLayerType::Image)};
    // This reference points into the block's layer vector, so the list must not be replaced or
    // grown while the test still uses it.
    auto& image = block->layers[0].image;
    image.texture = &texture;
    image.sizing = ImageSizingType::Stretch;
    RenderUi();
    EXPECT_EQ(image.blur().blurs(), 0) << "no radius";
    EXPECT_EQ(block->GetMaterial()->GetTexture("_LayerTexture0"), &texture);

    image.blurRadius = 0.1f;
    RenderUi();
    // The second frame changes nothing and must reuse the blurred copy, so the count stays at 1.
    RenderUi();
    EXPECT_EQ(image.blur().blurs(), 1);
    ASSERT_NE(image.blur().blurred(), nullptr);
    EXPECT_EQ(block->GetMaterial()->GetTexture("_LayerTexture0"), image.blur().blurred());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes build on each other in this order. With Contain already set, narrowing the block
    // to 80 x 100 shrinks the shown image from 100 x 50 to 80 x 40. The other texture has the same
    // size as the first, so the image itself has to be compared and not just its measurements.
    const Change changes[] = {
        {"radius", [&] { image.blurRadius = 0.12f; }},
        {"quality", [&] { image.blurQuality = 3; }},
        {"sizing", [&] { image.sizing = ImageSizingType::Contain; }},
        {"block size", [&] { engine_test::Rect(block->gameObject())->sizeDelta = {80, 100}; }},
        {"texture", [&] { image.texture = &other; }},
    };
    int blurs = 1;
    for (const Change& c : changes) {
        c.make();
        RenderUi();
        RenderUi();
        // Two frames follow each change and the count must rise by exactly one, which catches both
        // a missed blur and a repeated one.
        EXPECT_EQ(image.blur().blurs(), ++blurs) << c.what;
    }
    image.blurDirections = 8;
    RenderUi();
    EXPECT_EQ(image.blur().blurs(), blurs) << "directions take no part";

    // A copy of the layer makes its own blurred copy.
    std::vector<BlockLayer> copied = block->layers;
    EXPECT_EQ(copied[0].image.blur().blurred(), nullptr);
    // Until the copy has made its own blur, GetTexture falls back to the sharp source image.
    EXPECT_EQ(copied[0].GetTexture(), &other);
}

// A content folder of its own per test (they run in parallel processes) with the block shader, a
// 4 x 2 image and one card whose Block2 has `layers`.
std::string Block2Test_ContentRoot(const std::string& name, const std::string& layers) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ("block2image-" + name);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "textures");
    std::filesystem::create_directories(root / "shaders" / "UI");
    // Overwriting lets the test run again over a folder left by an earlier run; without the option
    // copy_file would fail on the existing file.
    std::filesystem::copy_file(std::filesystem::path(VOLTRIK_DATA_DIR) / "shaders" / "UI" / "Block2.shader",
                               root / "shaders" / "UI" / "Block2.shader", std::filesystem::copy_options::overwrite_existing);
    const unsigned char rgba[4 * 2 * 4] = {};
    // The last argument is the row stride in bytes, 4 pixels of 4 channels each. The pixels are
    // all zero because the tests look only at the image's size.
    stbi_write_png((root / "textures" / "Photo.png").string().c_str(), 4, 2, 4, rgba, 16);
    std::ofstream(root / "scenes" / "Card.json")
        << R"({"objects": [{"name": "Canvas", "rectTransform": {}, "components": [{"type": "Engine.UI.Canvas"}],)"
        << R"("children": [{"name": "Card", "rectTransform": {"sizeDelta": [40, 40]}, "components": [{"type": "Tessaro.Tessaro2.Block2", "layers": )"
        << layers << "}]}]}]}";
    return root.string();
}

TEST_F(Block2Test, AnImageLayerTakesItsTextureFromAContentFile) {
    Tessaro::Tessaro2::RegisterBlock2Types();
    engine::Content::SetRoot(Block2Test_ContentRoot(
        "Good", R"([{"name": "photo", "type": "Image", "image": {"texture": "textures/Photo.png", "sizing": "Contain"}}])"));
    engine::SceneManager::LoadScene("Card");
    Frame();
    engine::GameObject* card = engine::GameObject::Find("Canvas/Card");
    ASSERT_NE(card, nullptr);
    auto* block = card->GetComponent<Block2>();
    const BlockLayer* photo = block->GetLayer("photo");
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->image.texture, nullptr);
    EXPECT_EQ(photo->image.texture->width(), 4);
    EXPECT_EQ(photo->image.file(), "textures/Photo.png");
    EXPECT_TRUE(On(*block->GetMaterial(), 0));
    // Contain fits the 4 x 2 image into the 40 x 40 card with a scale of 10, giving 40 x 20. This
    // also proves that the size came from the decoded file.
    EXPECT_EQ(Values(*block->GetMaterial(), 0)[1], 40.0f);
    EXPECT_EQ(Values(*block->GetMaterial(), 0)[2], 20.0f);
}

TEST_F(Block2Test, AnImageFileThatCannotBeLoadedIsRefusedNamingTheFileAndTheField) {
    Tessaro::Tessaro2::RegisterBlock2Types();
    // The two cases fail at different stages: the first file does not exist, while the second
    // exists, being the scene itself, but cannot be decoded as an image.
    const std::pair<const char*, const char*> cases[] = {{"Missing", "textures/Gone.png"}, {"NotAnImage", "scenes/Card.json"}};
    for (const auto& [name, file] : cases) {
        engine::Content::SetRoot(Block2Test_ContentRoot(
            name, std::string(R"([{"type": "Image", "image": {"texture": ")") + file + R"("}}])"));
        try {
            engine::SceneManager::LoadScene("Card");
            ADD_FAILURE() << name << ": loaded";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Card.json"), std::string::npos) << what;
            // The error must give the full path with the layer's index, so that an author can find
            // the faulty entry in a list of several layers.
            EXPECT_NE(what.find("field \"layers[0].image.texture\""), std::string::npos) << what;
            EXPECT_NE(what.find(file), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace Tessaro2Test
