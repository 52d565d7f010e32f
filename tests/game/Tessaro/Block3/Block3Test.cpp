// The layered component block on the null backend: what each layer component packs and enables,
// that its setters raise the block's change flag, the material state a refresh writes per slot
// and in which order, and when the block refreshes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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
#include "Tessaro/Block/PropertyWriter.h"
#include "Tessaro/Block3/Block3.h"
#include "Tessaro/Block3/Block3Types.h"
#include "Tessaro/Block3/Border.h"
#include "Tessaro/Block3/GradientBorder.h"
#include "Tessaro/Block3/GradientColor.h"
#include "Tessaro/Block3/Image.h"
#include "Tessaro/Block3/Shadow.h"
#include "Tessaro/Block3/SolidColor.h"

namespace Tessaro3Test {
namespace {

using engine::Color;
using Tessaro::GradientColorType;
using Tessaro::GradientResolution;
using Tessaro::ImageSizingType;
using namespace Tessaro::Tessaro3;

// Records every write as one line: "_Name", "+KEYWORD" or "-KEYWORD".
class Block3Test_Writer final : public Tessaro::Tessaro1::PropertyWriter {
public:
    // Kept in call order, so a test can compare the whole sequence and catch a missing, extra or
    // misplaced write.
    std::vector<std::string> lines;

    void SetVector(int id, const glm::vec4&) override { Add(id); }
    void SetColor(int id, const Color&) override { Add(id); }
    void SetFloat(int id, float) override { Add(id); }
    void SetInt(int id, int) override { Add(id); }
    void SetTexture(int id, engine::Texture*) override { Add(id); }
    void SetFloatArray(int id, const std::vector<float>&) override { Add(id); }
    void SetKeyword(const char* k, bool on) override { lines.push_back((on ? "+" : "-") + std::string(k)); }

private:
    // Ids can't be read back as names, so this asks the shader for the id of each property the
    // block may write and looks for a match. An id outside that list becomes "unknown", which then
    // fails the comparison instead of passing unnoticed.
    void Add(int id) {
        std::vector<std::string> names{"_CornersRadius", "_Size", "_Expansion"};
        for (int k = 0; k < 10; ++k) {
            names.push_back("_LayerValues" + std::to_string(k));
            names.push_back("_LayerTexture" + std::to_string(k));
        }
        for (const std::string& name : names)
            if (engine::Shader::PropertyToID(name) == id) return lines.push_back(name);
        lines.push_back("unknown");
    }
};

// Builds one block on a canvas and inspects the material it fills. A test adds layer components
// with Add, brings the material up to date with Refresh or a rendered frame, then reads a slot's
// values and keyword through Values and On.
class Block3Test : public engine_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    Block3* MakeBlock(glm::vec2 size = {200, 200}) {
        engine_test::RectSpec spec;
        spec.sizeDelta = size;
        return MakeGraphic<Block3>(canvas_, "Block", spec);
    }
    // The order of the Add calls matters: it is the component order, and with it the order of the
    // slots in the material.
    template <class L>
    static L* Add(Block3* block) {
        return block->gameObject()->AddComponent<L>();
    }
    // Reads what was last sent, not the layer's present state, so a change shows up here after a
    // refresh. The cast is needed because GetMaterial is not const.
    static std::vector<float> Values(const Block3* block, int slot) {
        return const_cast<Block3*>(block)->GetMaterial()->GetFloatArray("_LayerValues" + std::to_string(slot));
    }
    // The keyword is what switches a slot on; a slot that is off may still hold its layer's
    // values.
    static bool On(const Block3* block, int slot) {
        return const_cast<Block3*>(block)->GetMaterial()->IsKeywordEnabled("LAYER_" + std::to_string(slot));
    }

    engine::GameObject* canvas_ = nullptr;
};

// ---- the layer components ----------------------------------------------------------------------

TEST_F(Block3Test, EachKindPacksItsTenValuesLikeTheLayerList) {
    // A block twice as wide as high, like the texture below, so that fitting the image gives round
    // numbers.
    Block3* block = MakeBlock({200, 100});
    engine::Texture2D texture(100, 50);
    struct Case {
        const char* name;
        std::function<Layer*()> make;
        // The first value is the kind: 0 solid colour, 1 gradient, 2 image, 3 border, 4 gradient
        // border, 5 shadow. The kind's own fields follow, and zeros fill up to ten.
        std::vector<float> values;
    };
    // The cases hold functions, not layers, so a layer comes into being just when its turn comes
    // and has the block to itself.
    const std::vector<Case> cases = {
        {"SolidColor",
         [&] {
             auto* l = Add<SolidColor>(block);
             l->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
             return l;
         },
         {0, 0.1f, 0.2f, 0.3f, 0.4f, 0, 0, 0, 0, 0}},
        {"GradientColor",
         [&] {
             auto* l = Add<GradientColor>(block);
             l->SetType(GradientColorType::Angular);
             l->SetPosition({0.25f, 0.75f});
             l->SetSize({0.3f, 0.6f});
             // Angles are sent as a part of a full turn: 90 / 360 = 0.25, the seventh value. The
             // form Angular goes out as 3.
             l->SetAngle(90);
             return l;
         },
         {1, 3, 0.25f, 0.75f, 0.3f, 0.6f, 0.25f, 0, 0, 0}},
        {"GradientColorDefaults", [&] { return Add<GradientColor>(block); }, {1, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}},
        {"ImageWithoutTexture", [&] { return Add<Image>(block); }, {2, 0, 0, 0.5f, 0.5f, 0, 4, 32, 0, 0}},
        {"ImageCoversTheBlock",
         [&] {
             auto* l = Add<Image>(block);
             l->SetTexture(&texture);
             // The 100 by 50 texture has the block's proportions, so contained it fills the block,
             // and the size sent is 200 by 100. Without a texture, as in the case before, both are
             // 0.
             l->SetSizing(ImageSizingType::Contain);
             l->SetPosition({0.2f, 0.7f});
             l->SetBlurRadius(0.03f);
             l->SetBlurQuality(6);
             l->SetBlurDirections(16);
             return l;
         },
         {2, 200, 100, 0.2f, 0.7f, 0.03f, 6, 16, 0, 0}},
        {"Border",
         [&] {
             auto* l = Add<Border>(block);
             l->SetWidth(3);
             l->SetColor({1, 0.5f, 0.25f, 0.75f});
             return l;
         },
         {3, 3, 1, 0.5f, 0.25f, 0.75f, 0, 0, 0, 0}},
        {"GradientBorder",
         [&] {
             auto* l = Add<GradientBorder>(block);
             l->SetWidth(2);
             l->SetType(GradientColorType::Diamond);
             l->SetPosition({0.1f, 0.2f});
             l->SetSize({0.3f, 0.4f});
             // Half a turn, sent as 180 / 360 = 0.5.
             l->SetAngle(180);
             return l;
         },
         {4, 2, 2, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0, 0}},
        {"Shadow",
         [&] {
             auto* l = Add<Shadow>(block);
             // The inset flag becomes the number 1, right after the kind.
             l->SetInset(true);
             l->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
             l->SetPosition({3, -4});
             l->SetBlur(2);
             l->SetSpread(1);
             return l;
         },
         {5, 1, 0.2f, 0.4f, 0.6f, 0.8f, 3, -4, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer* layer = c.make();
        // Sends the layer to slot 0, so that the material's copy can be compared with GetValues
        // below.
        block->Refresh();
        const std::vector<float> v = layer->GetValues();
        // An assert, because the loop below uses this size to index the ten expected values.
        ASSERT_EQ(v.size(), 10u);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i], c.values[i]) << "value " << i;
        EXPECT_EQ(Values(block, 0), v) << "sent in its slot";
        // Destroyed at once, not at the end of a frame, or the next case's layer would land in
        // slot 1 while the test reads slot 0.
        engine::Object::DestroyImmediate(layer);
    }
}

// GetEnabling is asked directly, without a refresh. Being enabled is not enough: a clear colour, a
// missing texture, a zero width or a shadow that the block would hide also turn a layer off. For
// the shadow's offset there is a small tolerance: 2e-5 counts as moved, 5e-6 on both axes does
// not. A negative spread counts like a positive one.
TEST_F(Block3Test, ALayerIsDrawnOnlyWhenEnabledOnAnActiveObjectAndWhenItsKindWouldShow) {
    Block3* block = MakeBlock();
    engine::Texture2D texture(4, 4);
    struct Case {
        const char* name;
        std::function<Layer*()> make;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"solid", [&] { return Add<SolidColor>(block); }, true},
        {"solid transparent", [&] { auto* l = Add<SolidColor>(block); l->SetColor(Color::Clear()); return l; }, false},
        {"solid disabled", [&] { auto* l = Add<SolidColor>(block); l->SetEnabled(false); return l; }, false},
        {"gradient", [&] { return Add<GradientColor>(block); }, true},
        {"gradient disabled", [&] { auto* l = Add<GradientColor>(block); l->SetEnabled(false); return l; }, false},
        {"image without texture", [&] { return Add<Image>(block); }, false},
        {"image", [&] { auto* l = Add<Image>(block); l->SetTexture(&texture); return l; }, true},
        {"border without width", [&] { return Add<Border>(block); }, false},
        {"border", [&] { auto* l = Add<Border>(block); l->SetWidth(1); return l; }, true},
        {"border transparent", [&] { auto* l = Add<Border>(block); l->SetWidth(1); l->SetColor(Color::Clear()); return l; }, false},
        {"gradient border without width", [&] { return Add<GradientBorder>(block); }, false},
        {"gradient border", [&] { auto* l = Add<GradientBorder>(block); l->SetWidth(1); return l; }, true},
        {"shadow under the block", [&] { auto* l = Add<Shadow>(block); l->SetColor({0, 0, 0, 0.5f}); return l; }, false},
        {"shadow moved", [&] { auto* l = Add<Shadow>(block); l->SetPosition({2e-5f, 0}); return l; }, true},
        {"shadow moved less", [&] { auto* l = Add<Shadow>(block); l->SetPosition({5e-6f, 5e-6f}); return l; }, false},
        {"shadow blurred", [&] { auto* l = Add<Shadow>(block); l->SetBlur(1); return l; }, true},
        {"shadow spread", [&] { auto* l = Add<Shadow>(block); l->SetSpread(-1); return l; }, true},
        {"shadow disabled", [&] { auto* l = Add<Shadow>(block); l->SetBlur(1); l->SetEnabled(false); return l; }, false},
    };
    for (const Case& c : cases) {
        Layer* layer = c.make();
        EXPECT_EQ(layer->GetEnabling(), c.enabled) << c.name;
        // Keeps the cases apart: no layer from an earlier one is left on the object.
        engine::Object::DestroyImmediate(layer);
    }
    // Its object inactive: the layer is not drawn (nor is the block, on the same object).
    auto* solid = Add<SolidColor>(block);
    block->gameObject()->SetActive(false);
    EXPECT_FALSE(solid->GetEnabling());
}

// One entry per setter, called one after the other on the same block, which carries one layer of
// every kind.
TEST_F(Block3Test, EverySetterRaisesTheBlocksChangeFlag) {
    Block3* block = MakeBlock();
    auto* solid = Add<SolidColor>(block);
    auto* gradient = Add<GradientColor>(block);
    auto* image = Add<Image>(block);
    auto* border = Add<Border>(block);
    auto* gradientBorder = Add<GradientBorder>(block);
    auto* shadow = Add<Shadow>(block);
    engine::Texture2D texture(2, 2);
    // The name goes into the failure message, since a bare "changed is false" would not tell which
    // setter was at fault.
    const std::vector<std::pair<const char*, std::function<void()>>> setters = {
        {"Block3.CornersRadius", [&] { block->SetCornersRadius({1, 2, 3, 4}); }},
        {"SolidColor.Color", [&] { solid->SetColor(Color::Black()); }},
        {"GradientColor.Type", [&] { gradient->SetType(GradientColorType::Radial); }},
        {"GradientColor.Resolution", [&] { gradient->SetResolution(GradientResolution::K16); }},
        {"GradientColor.Gradient", [&] { gradient->SetGradient({}); }},
        {"GradientColor.Position", [&] { gradient->SetPosition({0, 0}); }},
        {"GradientColor.Size", [&] { gradient->SetSize({1, 1}); }},
        {"GradientColor.Angle", [&] { gradient->SetAngle(45); }},
        {"Image.Texture", [&] { image->SetTexture(&texture); }},
        {"Image.Sizing", [&] { image->SetSizing(ImageSizingType::Cover); }},
        {"Image.Position", [&] { image->SetPosition({0, 0}); }},
        {"Image.Size", [&] { image->SetSize({5, 5}); }},
        {"Image.BlurRadius", [&] { image->SetBlurRadius(0.1f); }},
        {"Image.BlurQuality", [&] { image->SetBlurQuality(2); }},
        {"Image.BlurDirections", [&] { image->SetBlurDirections(8); }},
        {"Border.Width", [&] { border->SetWidth(2); }},
        {"Border.Color", [&] { border->SetColor(Color::White()); }},
        {"GradientBorder.Width", [&] { gradientBorder->SetWidth(2); }},
        {"GradientBorder.Type", [&] { gradientBorder->SetType(GradientColorType::Diamond); }},
        {"GradientBorder.Resolution", [&] { gradientBorder->SetResolution(GradientResolution::K32); }},
        {"GradientBorder.Gradient", [&] { gradientBorder->SetGradient({}); }},
        {"GradientBorder.Position", [&] { gradientBorder->SetPosition({1, 1}); }},
        {"GradientBorder.Size", [&] { gradientBorder->SetSize({0, 0}); }},
        {"GradientBorder.Angle", [&] { gradientBorder->SetAngle(10); }},
        {"Shadow.Inset", [&] { shadow->SetInset(true); }},
        {"Shadow.Color", [&] { shadow->SetColor(Color::White()); }},
        {"Shadow.Position", [&] { shadow->SetPosition({1, 1}); }},
        {"Shadow.Blur", [&] { shadow->SetBlur(3); }},
        {"Shadow.Spread", [&] { shadow->SetSpread(2); }},
    };
    for (const auto& [name, set] : setters) {
        // Lowered by hand before every call; otherwise the first setter that raised the flag would
        // make the rest pass too.
        block->changed = false;
        set();
        EXPECT_TRUE(block->changed) << name;
    }
    // Samples that the setters stored their values and did not merely raise the flag.
    EXPECT_EQ(block->CornersRadius(), glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(shadow->Spread(), 2.0f);
    EXPECT_EQ(image->Texture(), &texture);

    // Nothing lowers the flag: a refresh leaves it raised.
    block->Refresh();
    EXPECT_TRUE(block->IsChanged());
}

TEST_F(Block3Test, ALayerWithoutABlockRaisesNothingAndIsSentNowhere) {
    engine::GameObject* loose = MakeRect(canvas_, "Loose");
    auto* shadow = loose->AddComponent<Shadow>();
    shadow->SetBlur(4);
    // A blur reaches out by half its size on each side, so 4 gives 2. This needs no block.
    EXPECT_EQ(shadow->GetExpansion(), glm::vec2(2, 2));
    auto* image = loose->AddComponent<Image>();
    engine::Texture2D texture(8, 8);
    image->SetTexture(&texture);
    // Stretch takes its size from the block, so this is the sizing where a missing block matters.
    image->SetSizing(ImageSizingType::Stretch);
    EXPECT_EQ(image->GetValues()[1], 0.0f) << "no block, no size";
    EXPECT_NO_THROW(RenderUi());

    // A block added later is found by the next setter.
    auto* block = loose->AddComponent<Block3>();
    block->changed = false;
    // The layer was there before the block, so it has to look the block up again here; one that
    // remembered the failed search from the earlier setters would leave the flag down.
    shadow->SetSpread(1);
    EXPECT_TRUE(block->changed);
}

// ---- the material ------------------------------------------------------------------------------

TEST_F(Block3Test, ARefreshWritesTheContractInOrder) {
    Block3* block = MakeBlock({60, 40});
    Add<SolidColor>(block);
    Add<Border>(block)->SetWidth(2);
    // Gathers the layer components first; the writer below then records the writes made for that
    // list.
    block->Refresh();
    Block3Test_Writer writer;
    block->SetMaterialProps(writer);
    // The values of the whole block come first, then a keyword, the values and a texture for every
    // slot.
    std::vector<std::string> expected{"_CornersRadius", "_Size", "_Expansion"};
    for (int k = 0; k < 10; ++k) {
        const std::string s = std::to_string(k);
        // Unused slots are switched off explicitly. The material keeps its keywords, so after a
        // layer is removed its old slot would otherwise stay on.
        expected.push_back((k < 2 ? "+LAYER_" : "-LAYER_") + s);
        expected.push_back("_LayerValues" + s);
        expected.push_back("_LayerTexture" + s);
    }
    EXPECT_EQ(writer.lines, expected);
}

TEST_F(Block3Test, ARefreshFillsTheSlotsFromTheLayerComponentsInOrder) {
    Block3* block = MakeBlock({60, 40});
    // Half the shorter side is 40 / 2 = 20, which caps 50 and 20.5, while 5 and 0 pass unchanged.
    block->SetCornersRadius({50, 5, 0, 20.5f});  // beyond half the shorter side: sent as 20
    Add<Shadow>(block)->SetColor({0, 0, 0, 0.5f});  // nothing moves it: off, yet its values go out
    auto* fill = Add<GradientColor>(block);
    Add<Border>(block)->SetWidth(2);
    block->Refresh();

    const engine::Material& m = *block->GetMaterial();
    EXPECT_EQ(m.shader()->name(), "UI/Block2");
    EXPECT_EQ(m.GetVector("_CornersRadius"), glm::vec4(20, 5, 0, 20));
    EXPECT_EQ(m.GetVector("_Size"), glm::vec4(60, 40, 0, 0));
    ASSERT_EQ(block->layers().size(), 3u);
    // A layer that is off still occupies its slot, so the ones after it keep their numbers.
    EXPECT_FALSE(On(block, 0));
    EXPECT_EQ(Values(block, 0), (std::vector<float>{5, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0}));
    EXPECT_TRUE(On(block, 1));
    ASSERT_NE(m.GetTexture("_LayerTexture1"), nullptr);
    // 256 is the height of the gradient texture at the default resolution.
    EXPECT_EQ(m.GetTexture("_LayerTexture1")->height(), 256);
    EXPECT_TRUE(On(block, 2));
    EXPECT_EQ(Values(block, 2)[0], 3.0f);
    // The slots past the last layer are emptied too: keyword off, values zeroed, texture null.
    // Their array has eleven zeros where a layer sends ten values, so an empty slot differs from a
    // solid layer that is all zeros.
    for (int k = 3; k < Block3::Slots; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(On(block, k));
        EXPECT_EQ(Values(block, k), std::vector<float>(11, 0.0f));
        EXPECT_EQ(m.GetTexture("_LayerTexture" + std::to_string(k)), nullptr);
    }

    // The gradient texture is baked once per component, whatever changes later.
    engine::Texture* baked = m.GetTexture("_LayerTexture1");
    // K16 would give another height if the texture were baked again, so both the same pointer and
    // the unchanged height are checked below.
    fill->SetResolution(GradientResolution::K16);
    block->Refresh();
    EXPECT_EQ(block->GetMaterial()->GetTexture("_LayerTexture1"), baked);
    EXPECT_EQ(baked->height(), 256);

    // Reordering the components reorders the slots: the shadow goes last.
    engine::Object::DestroyImmediate(block->layers()[0].Get());
    Add<Shadow>(block)->SetBlur(2);
    block->Refresh();
    // The leading values are the kinds: gradient, border and shadow have moved to slots 0, 1 and
    // 2.
    EXPECT_EQ(Values(block, 0)[0], 1.0f);
    EXPECT_EQ(Values(block, 1)[0], 3.0f);
    EXPECT_EQ(Values(block, 2)[0], 5.0f);
    // The new shadow is on because its blur of 2 makes it show past the block, unlike the one it
    // replaces.
    EXPECT_TRUE(On(block, 2));
}

// A layer's enabled state decides its keyword alone. Values and expansion are worked out from the
// component whether or not it is drawn, so toggling a shadow leaves the size of the quad alone.
TEST_F(Block3Test, DisabledLayersSendTheirValuesAndStillExpandTheBlock) {
    Block3* block = MakeBlock();
    auto* solid = Add<SolidColor>(block);
    auto* shadow = Add<Shadow>(block);
    shadow->SetPosition({3, -4});
    shadow->SetBlur(2);
    shadow->SetSpread(1);
    block->Refresh();
    EXPECT_TRUE(On(block, 0) && On(block, 1));
    // Per axis the reach is the offset's absolute value plus half the blur plus the spread: 3 + 1
    // + 1 = 5 across and 4 + 1 + 1 = 6 up and down.
    EXPECT_EQ(block->expansion(), glm::vec2(5, 6));

    solid->SetEnabled(false);
    shadow->SetEnabled(false);
    // Rendering a frame refreshes the block, so no explicit Refresh is needed.
    RenderUi();
    EXPECT_FALSE(On(block, 0));
    EXPECT_FALSE(On(block, 1));
    EXPECT_EQ(Values(block, 0)[0], 0.0f);
    EXPECT_EQ(Values(block, 1), (std::vector<float>{5, 0, 0, 0, 0, 1, 3, -4, 2, 1}));
    EXPECT_EQ(block->expansion(), glm::vec2(5, 6));
    EXPECT_EQ(block->GetMaterial()->GetVector("_Expansion"), glm::vec4(5, 6, 0, 0));

    // Inset, it reaches nowhere; an outer one shrunk by its spread never makes it negative.
    shadow->SetInset(true);
    block->Refresh();
    EXPECT_EQ(block->expansion(), glm::vec2(0, 0));
    shadow->SetInset(false);
    shadow->SetPosition({0, 0});
    shadow->SetBlur(0);
    // The sum here is 0 + 0 - 3 = -3, which is held at zero; a negative expansion would shrink the
    // quad below the block.
    shadow->SetSpread(-3);
    block->Refresh();
    EXPECT_EQ(block->expansion(), glm::vec2(0, 0));
}

// The slots run out at ten, but the expansion is taken over the whole list, so a layer that is not
// drawn can still enlarge the block.
TEST_F(Block3Test, ElevenLayersSendTheFirstTenAndExpandByAllEleven) {
    Block3* block = MakeBlock();
    // The widths 1 to 10 number the borders, so value 1 of a slot tells which component landed
    // there.
    for (int i = 0; i < 10; ++i) Add<Border>(block)->SetWidth(static_cast<float>(i + 1));
    Add<Shadow>(block)->SetPosition({0, 9});
    block->Refresh();
    EXPECT_EQ(block->layers().size(), 11u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Values(block, k)[1], static_cast<float>(k + 1)) << k;
    // The reach comes from the eleventh layer, which has no slot; the borders add none.
    EXPECT_EQ(block->expansion(), glm::vec2(0, 9));
}

// ---- when it refreshes -------------------------------------------------------------------------

TEST_F(Block3Test, ItRefreshesWhenEnabledAtEveryFrameAndWhenResized) {
    Block3* block = MakeBlock({100, 50});
    // Read before any frame or explicit refresh, so the size must have been written as the block
    // was enabled.
    EXPECT_EQ(block->GetMaterial()->GetVector("_Size"), glm::vec4(100, 50, 0, 0)) << "when enabled";

    // Public fields written directly raise nothing, yet show after the next frame.
    auto* shadow = Add<Shadow>(block);
    shadow->color = {1, 0, 0, 1};
    // Eleven zeros mark an unused slot: adding the component does not refresh the block either.
    EXPECT_EQ(Values(block, 0), std::vector<float>(11, 0.0f)) << "not before the frame";
    RenderUi();
    // Value 2 is the red channel, after the kind and the inset flag.
    EXPECT_EQ(Values(block, 0)[2], 1.0f);

    // Set directly on the rectangle, without telling the block, which has to notice the new size
    // in the next frame.
    engine_test::Rect(block->gameObject())->sizeDelta = {60, 30};
    RenderUi();
    EXPECT_EQ(block->size(), glm::vec2(60, 30));
    EXPECT_EQ(block->GetMaterial()->GetVector("_Size"), glm::vec4(60, 30, 0, 0));

    // After animated properties of a layer: at once.
    shadow->position = {0, -2};
    // There is no frame between this call and the check, so the callback itself must refresh the
    // block. Value 7 is the vertical offset.
    shadow->OnDidApplyAnimationProperties();
    EXPECT_EQ(Values(block, 0)[7], -2.0f);
}

TEST_F(Block3Test, AnUnchangedBlockRebuildsNoMeshAndTheQuadCarriesDirectionsOnlyWhenExpanded) {
    Block3* block = MakeBlock({40, 20});
    Add<SolidColor>(block);
    RenderUi();
    for (const engine::UIVertex& v : block->vertices()) EXPECT_EQ(v.uv1, glm::vec4(0.0f));
    // The block refreshes in every frame, but a rebuild is due just when the result changes the
    // quad; rebuilding each time would make idle blocks costly.
    EXPECT_EQ(RenderUi().meshRebuilds, 0);

    auto* shadow = Add<Shadow>(block);
    shadow->SetBlur(4);
    // The expansion goes from 0 to 2, half the blur, and the quad's vertices depend on it. One
    // rebuild is enough for the change.
    EXPECT_EQ(RenderUi().meshRebuilds, 1);
    ASSERT_EQ(block->vertices().size(), 4u);
    // The outward direction of each corner, by sign, in the vertex order bottom left, top left,
    // top right, bottom right.
    const glm::vec4 directions[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(block->vertices()[static_cast<std::size_t>(i)].uv1, directions[i]) << i;
    EXPECT_EQ(RenderUi().meshRebuilds, 0);

    shadow->SetBlur(0);
    EXPECT_EQ(RenderUi().meshRebuilds, 1);
    // Back at zero expansion the directions must be gone as well, not left over from the larger
    // quad.
    for (const engine::UIVertex& v : block->vertices()) EXPECT_EQ(v.uv1, glm::vec4(0.0f));
}

// A refresh called directly passes its exception to the caller, whereas in a frame the error is
// caught and logged, so one bad layer does not stop the rendering.
TEST_F(Block3Test, AFailingRefreshIsLoggedOnceAndRetried) {
    Block3* block = MakeBlock();
    auto* image = Add<Image>(block);
    engine::Texture2D texture(4, 4);
    image->SetTexture(&texture);
    // 7 is not one of the sizing types. The texture is set so that the image has a size to work
    // out.
    image->SetSizing(static_cast<ImageSizingType>(7));
    EXPECT_THROW(block->Refresh(), engine::ArgumentOutOfRange);
    // Starts after the direct call above, so the log holds what the two frames write and nothing
    // earlier.
    engine_test::LogCapture log;
    RenderUi();
    RenderUi();
    // Both frames fail, yet the error appears once; without that limit a broken block would fill
    // the log at every frame.
    EXPECT_EQ(log.OfType(engine::LogType::Error).size(), 1u);
    image->SetSizing(ImageSizingType::Stretch);
    RenderUi();
    // A frame after the correction is enough, so the earlier failure has not switched the block
    // off. Stretched, the image takes the block's default width of 200.
    EXPECT_EQ(Values(block, 0)[1], 200.0f);
}

// ---- content -----------------------------------------------------------------------------------

TEST_F(Block3Test, IsRegisteredForContentWithItsLayers) {
    RegisterBlock3Types();
    // Content refers to the components by these full names, so a renamed type would no longer be
    // found by existing scenes.
    for (const char* name : {"Tessaro.Tessaro3.Block3", "Tessaro.Tessaro3.SolidColor", "Tessaro.Tessaro3.GradientColor",
                             "Tessaro.Tessaro3.Image", "Tessaro.Tessaro3.Border", "Tessaro.Tessaro3.GradientBorder",
                             "Tessaro.Tessaro3.Shadow"})
        EXPECT_NE(engine::TypeRegistry::FindByName(name), nullptr) << name;
}

// A content folder of its own per test (the cases run in parallel processes), with the block
// shader and a 4 x 2 image.
std::filesystem::path Block3Test_ContentRoot(const std::string& name, const std::string& components) {
    // The name must differ between tests, or parallel runs would overwrite each other's scene.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ("block3content-" + name);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "textures");
    std::filesystem::create_directories(root / "shaders" / "UI");
    // The temporary folder may survive from an earlier run; without the overwrite option the copy
    // would then throw.
    std::filesystem::copy_file(std::filesystem::path(VOLTRIK_DATA_DIR) / "shaders" / "UI" / "Block2.shader",
                               root / "shaders" / "UI" / "Block2.shader", std::filesystem::copy_options::overwrite_existing);
    const unsigned char rgba[4 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                           255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The last argument is the length of a row in bytes: 4 pixels of 4 channels make 16.
    stbi_write_png((root / "textures" / "Photo.png").string().c_str(), 4, 2, 4, rgba, 16);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a scene is loaded. The components are pasted into a JSON array as they are, so they
    // must be objects separated by commas.
    std::ofstream(root / "scenes" / "Card.json")
        << R"({"objects": [{"name": "Canvas", "rectTransform": {}, "components": [{"type": "Engine.UI.Canvas"}],)"
        << R"("children": [{"name": "Card", "rectTransform": {"sizeDelta": [120, 80]}, "components": [)" << components
        << "]}]}]}";
    return root;
}

TEST_F(Block3Test, LoadsItsLayersFromContentInTheirOrder) {
    RegisterBlock3Types();
    engine::Content::SetRoot(Block3Test_ContentRoot("Good", R"(
        {"type": "Tessaro.Tessaro3.Block3", "cornersRadius": [8, 8, 0, 80]},
        {"type": "Tessaro.Tessaro3.Shadow", "color": [0, 0, 0, 0.5], "position": [0, -4], "blur": 6},
        {"type": "Tessaro.Tessaro3.GradientColor", "gradientType": "Radial", "resolution": "K64"},
        {"type": "Tessaro.Tessaro3.Image", "texture": "textures/Photo.png", "sizing": "Cover", "blurRadius": 0.05},
        {"type": "Tessaro.Tessaro3.Border", "width": 2, "color": "#FFFFFF"},
        {"type": "Tessaro.Tessaro3.SolidColor", "enabled": false})")
                                 .string());
    engine::SceneManager::LoadScene("Card");
    // Runs a frame so that the block has gathered its layers and filled the material before they
    // are checked.
    Frame();
    engine::GameObject* card = engine::GameObject::Find("Canvas/Card");
    ASSERT_NE(card, nullptr);
    auto* block = card->GetComponent<Block3>();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->layers().size(), 5u);
    const engine::Material& m = *block->GetMaterial();
    // The card is 120 by 80, so the radius of 80 is capped at half the shorter side, 40.
    EXPECT_EQ(m.GetVector("_CornersRadius"), glm::vec4(8, 8, 0, 40));
    // Blur 6 reaches 3 on each side, and the offset of 4 adds to it vertically: 4 + 3 = 7.
    EXPECT_EQ(block->expansion(), glm::vec2(3, 7));
    EXPECT_EQ(Values(block, 0)[0], 5.0f);
    EXPECT_EQ(Values(block, 1)[1], 1.0f) << "radial";
    // The resolution K64 is read before the gradient is baked; applied later, it would leave the
    // default height of 256.
    EXPECT_EQ(m.GetTexture("_LayerTexture1")->height(), 64);
    // Cover takes the larger of the two scales: 120 / 4 = 30 and 80 / 2 = 40, so the 4 by 2 image
    // becomes 160 by 80 and overhangs the sides. The last numbers are the defaults for blur
    // quality and directions.
    EXPECT_EQ(Values(block, 2), (std::vector<float>{2, 160, 80, 0.5f, 0.5f, 0.05f, 4, 32, 0, 0}));
    auto* image = card->GetComponent<Image>();
    ASSERT_NE(image->Texture(), nullptr);
    EXPECT_EQ(image->Texture()->width(), 4);
    // The path is kept as written in the scene, relative to the content root.
    EXPECT_EQ(image->file(), "textures/Photo.png");
    EXPECT_EQ(Values(block, 3)[1], 2.0f);
    EXPECT_TRUE(On(block, 0) && On(block, 1) && On(block, 2) && On(block, 3));
    EXPECT_FALSE(On(block, 4)) << "authored disabled";
}

struct Block3BadCase {
    // Serves as both the test's name and its folder's, so it must be unique and hold just letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    const char* components;
    std::vector<const char*> named;  // in the error
};

// Takes the canvas and the helpers from Block3Test and adds one bad scene as the parameter.
class Block3BadContentTest : public Block3Test, public ::testing::WithParamInterface<Block3BadCase> {};

TEST_P(Block3BadContentTest, IsRefusedNamingTheFileAndTheField) {
    RegisterBlock3Types();
    engine::Content::SetRoot(Block3Test_ContentRoot(GetParam().name, GetParam().components).string());
    // Caught by hand instead of with EXPECT_THROW, because the test is about the text of the
    // error.
    try {
        engine::SceneManager::LoadScene("Card");
        // Reached when the load did not throw, which would otherwise let the test pass without a
        // single check.
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Card.json"), std::string::npos) << what;
        // The error must name the scene file and also the field, so that an author can find the
        // wrong entry.
        for (const char* part : GetParam().named) EXPECT_NE(what.find(part), std::string::npos) << what;
    }
}

// Each case has one bad field in an otherwise plain component, so the error can't come from
// elsewhere. The last two separate a texture file that is absent from one that exists but can't be
// decoded: the second points at the scene file itself.
INSTANTIATE_TEST_SUITE_P(
    Fields, Block3BadContentTest,
    ::testing::Values(
        Block3BadCase{"NegativeRadius", R"({"type": "Tessaro.Tessaro3.Block3", "cornersRadius": [8, 8, -2, 8]})", {"cornersRadius"}},
        Block3BadCase{"AngleBeyondATurn", R"({"type": "Tessaro.Tessaro3.GradientColor", "angle": 400})", {"angle"}},
        Block3BadCase{"UnknownForm", R"({"type": "Tessaro.Tessaro3.GradientBorder", "gradientType": "Spiral"})", {"gradientType"}},
        Block3BadCase{"NegativeWidth", R"({"type": "Tessaro.Tessaro3.Border", "width": -1})", {"width"}},
        Block3BadCase{"NegativeBlur", R"({"type": "Tessaro.Tessaro3.Shadow", "blur": -1})", {"blur"}},
        Block3BadCase{"UnknownSizing", R"({"type": "Tessaro.Tessaro3.Image", "sizing": "Tile"})", {"sizing"}},
        Block3BadCase{"MissingTexture", R"({"type": "Tessaro.Tessaro3.Image", "texture": "textures/Gone.png"})",
                      {"texture", "textures/Gone.png"}},
        Block3BadCase{"TextureNotAnImage", R"({"type": "Tessaro.Tessaro3.Image", "texture": "scenes/Card.json"})",
                      {"texture", "scenes/Card.json"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessaro3Test
