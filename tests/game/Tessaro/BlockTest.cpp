// The single-material block on the null backend: the order of its property writes, its keywords
// per configuration, the refresh triggers (a setter only raises `changed`; the next GUI pass of
// the canvas applies it), the helper texture coordinates, the blur target, and content loading.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiTestSupport.h"
#include "Tessaro/Block/Block.h"
#include "Tessaro/Block/PropID.h"
#include "Tessaro/Block/PropertyWriter.h"

namespace TessaroTest {
namespace {

using engine::Color;
using Tessaro::Tessaro1::BgSzType;
using Tessaro::Tessaro1::Block;
using Tessaro::Tessaro1::GradientType;
using Tessaro::Tessaro1::Keywords;
using Tessaro::Tessaro1::PropID;

// Stream formatting drops trailing zeros, so 0.25 becomes "0.25" and 2 becomes "2". The expected
// strings in the tables below depend on this; std::to_string would give "0.250000".
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Vec(const glm::vec4& v) { return "(" + Num(v.x) + " " + Num(v.y) + " " + Num(v.z) + " " + Num(v.w) + ")"; }

// Records every write as one line: "_Name value", "+KEYWORD" or "-KEYWORD"; textures by the
// names the test gives them.
class RecordingWriter final : public Tessaro::Tessaro1::PropertyWriter {
public:
    // Kept in call order, so comparing the whole vector checks the order of the writes as well as
    // their values.
    std::vector<std::string> lines;
    // Keyed by pointer identity: a write is recognised by which texture object it passes, not by
    // its content.
    std::map<const engine::Texture*, std::string> textureNames;

    void SetVector(int id, const glm::vec4& v) override { Add(id, Vec(v)); }
    void SetColor(int id, const Color& c) override { Add(id, Vec({c.r, c.g, c.b, c.a})); }
    void SetFloat(int id, float v) override { Add(id, Num(v)); }
    // The "i" suffix keeps integer writes apart from float ones. "_BorderGradientType 0i" and
    // "_BorderWidth 0" would otherwise hide a switch between SetInt and SetFloat.
    void SetInt(int id, int v) override { Add(id, std::to_string(v) + "i"); }
    void SetTexture(int id, engine::Texture* t) override {
        const auto it = textureNames.find(t);
        // A texture the test did not register is recorded as "?", which matches no expected line
        // and so fails the comparison.
        Add(id, it != textureNames.end() ? it->second : "?");
    }
    // Only the length is recorded, which keeps a long array to one readable line.
    void SetFloatArray(int id, const std::vector<float>& v) override { Add(id, "[" + std::to_string(v.size()) + "]"); }
    void SetKeyword(const char* k, bool on) override { lines.push_back((on ? "+" : "-") + std::string(k)); }

private:
    // Turns an id back into its name by asking the shader for the id of each known property until
    // one matches. An id outside PropID::Names() still leaves a line, so a stray write shows up as
    // a mismatch and does not vanish.
    void Add(int id, const std::string& value) {
        for (const char* name : PropID::Names())
            if (engine::Shader::PropertyToID(name) == id) return lines.push_back(std::string(name) + " " + value);
        lines.push_back("unknown " + value);
    }
};

// Shared fixture: a UI test environment plus one 4 x 2 image, whose 2:1 aspect the blur tests rely
// on when they work out target sizes.
class BlockTest : public engine_test::UiTest {
protected:
    // The base is set up before the texture is made, and TearDown goes the other way round, so the
    // texture exists only while the base environment does.
    void SetUp() override {
        UiTest::SetUp();
        image_ = std::make_unique<engine::Texture2D>(4, 2);
    }
    void TearDown() override {
        image_.reset();
        UiTest::TearDown();
    }
    // Each call builds a canvas of its own, so two blocks in one test share no parent. The block
    // comes back already enabled and has had its first refresh; tests that change it afterwards
    // must call Refresh() or RenderUi() to see the effect.
    Block* MakeBlock(glm::vec2 sizeDelta = {100, 40}, float scale = 1.0f) {
        engine::GameObject* canvas = MakeCanvas("Canvas", scale);
        engine_test::RectSpec spec;
        spec.sizeDelta = sizeDelta;
        return MakeGraphic<Block>(canvas, "Block", spec);
    }
    std::unique_ptr<engine::Texture2D> image_;
};

// ---- the property writes, in order -------------------------------------------------------------

struct WritesCase {
    const char* name;
    // Runs after the block's first refresh and before the explicit one in the test. The texture
    // passed in is the fixture's image_.
    std::function<void(Block&, engine::Texture*)> configure;
    std::vector<std::string> expected;
};

// Builds the nine keyword lines in the order the block switches them. At most one background
// gradient keyword is on, and None and Angular leave all three off. On the border side None turns
// on the plain colour keyword, while Angular turns off all four. Keys(true, Diamond, true, Radial)
// gives + for the image, the diamond background, the shadow and the radial border, and - for the
// other five.
std::vector<std::string> Keys(bool image, GradientType bg, bool shadow, GradientType border) {
    auto k = [](const char* name, bool on) { return (on ? "+" : "-") + std::string(name); };
    return {k(Keywords::BackgroundImageSet, image),
            k(Keywords::BackgroundGradientLinearSet, bg == GradientType::Linear),
            k(Keywords::BackgroundGradientRadialSet, bg == GradientType::Radial),
            k(Keywords::BackgroundGradientDiamondSet, bg == GradientType::Diamond),
            k(Keywords::ShadowSet, shadow),
            k(Keywords::BorderColorSet, border == GradientType::None),
            k(Keywords::BorderGradientLinearSet, border == GradientType::Linear),
            k(Keywords::BorderGradientRadialSet, border == GradientType::Radial),
            k(Keywords::BorderGradientDiamondSet, border == GradientType::Diamond)};
}
// Flattens the parts into one list in argument order, so a case can mix shared fragments with
// lines of its own.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Holds only for the default 100 x 40 block with no expansion and a white background. Cases that
// change any of these spell the three lines out.
const std::vector<std::string> Head = {"_Size (100 40 0 0)", "_Expansion (0 0 0 0)", "_BackgroundColor (1 1 1 1)"};
// With gradient type 0 the list stops at the type: no border gradient texture, position, size or
// angle is written.
const std::vector<std::string> PlainBorder = {"_BorderColor (0 0 0 0)", "_BorderWidth 0", "_BorderRadius (0 0 0 0)",
                                              "_BorderGradientType 0i"};
// The shadow values are written even when the shadow keyword is off, so these five lines end each
// case without a shadow.
const std::vector<std::string> NoShadow = {"_ShadowInset 0i", "_ShadowColor (0 0 0 0)", "_ShadowPosition (0 0 0 0)",
                                           "_ShadowBlur 0", "_ShadowSpread 0"};

class BlockWritesTest : public BlockTest, public ::testing::WithParamInterface<WritesCase> {};

// Records the writes of SetProps itself. A material would show only the final values, while the
// recorder also reveals order, repeats and writes that should not be there.
TEST_P(BlockWritesTest, FollowTheMaterialContractInOrder) {
    const WritesCase& c = GetParam();
    Block* block = MakeBlock();
    c.configure(*block, image_.get());
    block->Refresh();
    RecordingWriter w;
    // Filled in after Refresh(), because the blurred texture is made during a refresh and its
    // pointer would not be known earlier. Where there is no blur target the pointer is null and
    // simply becomes a null key.
    w.textureNames = {{image_.get(), "image"},
                      {block->blurredImage(), "blurred"},
                      {block->backgroundGradient.GetTexture(), "bgGradient"},
                      {block->border.gradient.GetTexture(), "borderGradient"}};
    // The Gaussian kernel and the blur vector are absent from the expected lists even for blurred
    // images, since the blur step writes those apart from SetProps.
    block->SetProps(w);
    EXPECT_EQ(w.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, BlockWritesTest,
    ::testing::Values(
        WritesCase{"Plain", [](Block&, engine::Texture*) {},
                   Join({Head, Keys(false, GradientType::None, false, GradientType::None), {"_BackgroundGradientType 0i"},
                         PlainBorder, NoShadow})},
        WritesCase{"ImageAngularGradientClampedRadii",
                   [](Block& b, engine::Texture* image) {
                       b.backgroundImage.SetImage(image);
                       // Contain reaches the shader as the enum's number, hence
                       // "_BackgroundImageSizing 2i".
                       b.backgroundImage.SetSizing(BgSzType::Contain);
                       b.backgroundImage.SetBlur({3, 0, 70});  // no spread: not blurred
                       // Angular has no keyword, yet its type number 4 and all its gradient
                       // properties are still written, so the shader can tell it from None by the
                       // type alone.
                       b.backgroundGradient.SetType(GradientType::Angular);
                       // Angles are set in degrees and written as a fraction of a full turn: 90 /
                       // 360 = 0.25.
                       b.backgroundGradient.SetAngle(90);
                       b.backgroundGradient.SetPosition({0.25f, 0.75f});
                       // Radii are limited to half the shorter side. On a 100 x 40 block that is
                       // 20, so 30, 10, 30, 0 is written as 20, 10, 20, 0.
                       b.border.SetRadius({30, 10, 30, 0});
                   },
                   Join({Head, Keys(true, GradientType::None, false, GradientType::None),
                         {"_BackgroundImage image", "_BackgroundImageSizing 2i", "_BackgroundGradientType 4i",
                          "_BackgroundGradient bgGradient", "_BackgroundGradientPosition (0.25 0.75 0 0)",
                          "_BackgroundGradientSize (0.5 0.5 0 0)", "_BackgroundGradientAngle 0.25"},
                         {"_BorderColor (0 0 0 0)", "_BorderWidth 0", "_BorderRadius (20 10 20 0)", "_BorderGradientType 0i"},
                         NoShadow})},
        WritesCase{"BlurredImageBorderGradientInsetShadow",
                   [](Block& b, engine::Texture* image) {
                       b.SetExpansion({4, 2});
                       b.SetBackgroundColor({1, 0, 0, 0.5f});
                       b.backgroundImage.SetImage(image);
                       // Radius and spread are both non-zero, so the blurred texture is written
                       // under _BackgroundImage in place of the image.
                       b.backgroundImage.SetBlur({3, 1, 70});
                       b.backgroundGradient.SetType(GradientType::Diamond);
                       // The colour is still written although the gradient below turns the plain
                       // colour keyword off.
                       b.border.SetColor({0, 0, 1, 1});
                       b.border.SetWidth(2);
                       b.border.gradient.SetType(GradientType::Radial);
                       b.border.gradient.SetSize({0.25f, 1});
                       // 180 degrees is half a turn, written as 0.5.
                       b.border.gradient.SetAngle(180);
                       b.shadow.SetInset(true);
                       // The non-zero alpha is what switches the shadow keyword on; the
                       // KeywordCase table varies this alone.
                       b.shadow.SetColor({0, 0, 0, 0.5f});
                       b.shadow.SetPosition({1, -2});
                       b.shadow.SetBlur(6);
                       // A negative spread passes through unchanged, as does the negative y of the
                       // position.
                       b.shadow.SetSpread(-1);
                   },
                   Join({{"_Size (100 40 0 0)", "_Expansion (4 2 0 0)", "_BackgroundColor (1 0 0 0.5)"},
                         Keys(true, GradientType::Diamond, true, GradientType::Radial),
                         {"_BackgroundImage blurred", "_BackgroundImageSizing 0i", "_BackgroundGradientType 3i",
                          "_BackgroundGradient bgGradient", "_BackgroundGradientPosition (0.5 0.5 0 0)",
                          "_BackgroundGradientSize (0.5 0.5 0 0)", "_BackgroundGradientAngle 0",
                          "_BorderColor (0 0 1 1)", "_BorderWidth 2", "_BorderRadius (0 0 0 0)", "_BorderGradientType 2i",
                          "_BorderGradient borderGradient", "_BorderGradientPosition (0.5 0.5 0 0)",
                          "_BorderGradientSize (0.25 1 0 0)", "_BorderGradientAngle 0.5", "_ShadowInset 1i",
                          "_ShadowColor (0 0 0 0.5)", "_ShadowPosition (1 -2 0 0)", "_ShadowBlur 6",
                          "_ShadowSpread -1"}})},
        WritesCase{"BlurWithoutATargetYetSendsNoImage",
                   [](Block& b, engine::Texture* image) {
                       // A height of 0.5 yields no blur target. The image keyword stays on and the
                       // sizing is still written, but the _BackgroundImage line is missing: the
                       // block does not fall back to the sharp image.
                       b.rectTransform()->sizeDelta = {100, 0.5f};  // too thin to blur
                       b.backgroundImage.SetImage(image);
                       b.backgroundImage.SetBlur({3, 1, 70});
                   },
                   Join({{"_Size (100 0.5 0 0)", "_Expansion (0 0 0 0)", "_BackgroundColor (1 1 1 1)"},
                         Keys(true, GradientType::None, false, GradientType::None),
                         {"_BackgroundImageSizing 0i", "_BackgroundGradientType 0i"}, PlainBorder, NoShadow})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, WritesItsOwnMaterialAndTheRenderingOneAndTheBlurStepAddsKernelAndBlur) {
    Block* block = MakeBlock({200, 100});
    block->backgroundImage.SetImage(image_.get());
    block->backgroundImage.SetBlur({2, 1, 70});
    block->SetBackgroundColor({0, 1, 0, 1});
    block->Refresh();
    engine::Material* own = block->blockMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(block->GetMaterial(), own);
    // The material used for rendering is the block's own object and not a modified copy, so values
    // written to it reach the screen directly.
    EXPECT_EQ(block->materialForRendering(), own);
    EXPECT_EQ(own->shader(), engine::Shader::Find("UI/Block"));
    EXPECT_EQ(own->GetColor(PropID::Get().BackgroundColor), (Color{0, 1, 0, 1}));
    EXPECT_EQ(own->GetFloatArray(PropID::Get().GaussianKernel).size(), 361u);
    // The blur vector is stored as set, radius, spread and sample size, with w padded to 0.
    EXPECT_EQ(own->GetVector(PropID::Get().BackgroundImageBlur), glm::vec4(2, 1, 70, 0));
    // The material ends up with the blur result as its image, not the source texture that was set.
    EXPECT_EQ(own->GetTexture(PropID::Get().BackgroundImage), block->blurredImage());

    // Every block renders with a material of its own.
    Block* other = MakeBlock();
    // If two blocks shared a material, the size and colours of the one refreshed last would show
    // on both.
    EXPECT_NE(other->GetMaterial(), own);
}

// ---- keywords ----------------------------------------------------------------------------------

struct KeywordCase {
    const char* name;
    bool image;
    GradientType background;
    // Alpha alone decides the shadow keyword: 0 leaves it off and 0.1 turns it on.
    float shadowAlpha;
    GradientType border;
    // Has no say in the keywords. The first case has width 0 and still expects BORDER_COLOR_SET.
    float borderWidth;
    std::vector<std::string> on;  // sorted
};

class BlockKeywordTest : public BlockTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(BlockKeywordTest, AreSwitchedForTheConfiguration) {
    const KeywordCase& c = GetParam();
    Block* block = MakeBlock();
    // Start from everything on, so that every keyword is seen switched off too.
    for (const char* k : Keywords::All) block->GetMaterial()->EnableKeyword(k);
    if (c.image) block->backgroundImage.SetImage(image_.get());
    block->backgroundGradient.SetType(c.background);
    block->shadow.SetColor({0, 0, 0, c.shadowAlpha});
    block->border.gradient.SetType(c.border);
    block->border.SetWidth(c.borderWidth);
    // The setters above only mark the block, so the keywords set by hand stay on until this call.
    block->Refresh();
    // Compares the complete list, so a keyword left on by mistake fails just as a missing one
    // does.
    EXPECT_EQ(block->blockMaterial()->shaderKeywords(), c.on);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, BlockKeywordTest,
    ::testing::Values(
        KeywordCase{"BorderColourEvenWithoutWidth", false, GradientType::None, 0, GradientType::None, 0, {"BORDER_COLOR_SET"}},
        KeywordCase{"ImageLinearShadow", true, GradientType::Linear, 0.1f, GradientType::None, 1,
                    {"BACKGROUND_GRADIENT_LINEAR_SET", "BACKGROUND_IMAGE_SET", "BORDER_COLOR_SET", "SHADOW_SET"}},
        KeywordCase{"RadialOnBothSides", false, GradientType::Radial, 0, GradientType::Radial, 1,
                    {"BACKGROUND_GRADIENT_RADIAL_SET", "BORDER_GRADIENT_RADIAL_SET"}},
        KeywordCase{"DiamondBackgroundLinearBorder", false, GradientType::Diamond, 0, GradientType::Linear, 1,
                    {"BACKGROUND_GRADIENT_DIAMOND_SET", "BORDER_GRADIENT_LINEAR_SET"}},
        KeywordCase{"DiamondBorder", false, GradientType::None, 0, GradientType::Diamond, 1, {"BORDER_GRADIENT_DIAMOND_SET"}},
        KeywordCase{"AngularHasNone", false, GradientType::Angular, 0, GradientType::Angular, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- refresh triggers --------------------------------------------------------------------------

TEST_F(BlockTest, ANewBlockGetsItsPartsLinkedAndRefreshesOnceWhenEnabled) {
    // Built without a game object and never enabled, so this shows the constructor's defaults
    // alone: marked as changed, but with no material yet.
    Block fresh;
    EXPECT_TRUE(fresh.changed);
    // Differs from the default scale of 1 below, so the two do not match before the first refresh.
    EXPECT_EQ(fresh.lastScale, 0.0f);
    EXPECT_EQ(fresh.scale, 1.0f);
    EXPECT_EQ(fresh.blockMaterial(), nullptr);
    // Radius and spread of 0 mean no blur by default, while the sample size is already 70. Setting
    // the first two is enough to get one.
    EXPECT_EQ(fresh.backgroundImage.blur, glm::vec3(0, 0, 70));
    EXPECT_EQ(fresh.border.gradient.resolution, Tessaro::Tessaro1::GradientRes::k256);

    Block* block = MakeBlock({100, 40}, 2.0f);
    EXPECT_FALSE(block->changed) << "refreshed when enabled";
    // The parts need these links to raise `changed` on the block from their own setters; the
    // gradient inside the border points to the block too, not to the border.
    EXPECT_EQ(block->border.parent, block);
    EXPECT_EQ(block->border.gradient.parent, block);
    EXPECT_EQ(block->shadow.parent, block);
    ASSERT_NE(block->blockMaterial(), nullptr);
    EXPECT_EQ(block->blockMaterial()->GetVector(PropID::Get().Size), glm::vec4(100, 40, 0, 0));
    // Taken from the canvas scaler found through the parents, which is why the canvas was made
    // with scale 2.
    EXPECT_EQ(block->scale, 2.0f);
    EXPECT_NE(block->parentScaler.Get(), nullptr);
}

struct TriggerCase {
    const char* name;
    std::function<void(Block&)> change;
    // Must be false before the change is applied and true after it; a predicate that already held
    // for the default block would prove nothing.
    std::function<bool(const Block&, const engine::Material&)> applied;
    bool raisesAtOnce = true;  // a setter; else the change check finds it
};

class BlockTriggerTest : public BlockTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(BlockTriggerTest, ASetterOnlyMarksAndTheNextGuiPassApplies) {
    const TriggerCase& c = GetParam();
    Block* block = MakeBlock();
    // Settles the block first, so the version read below moves only because of the change under
    // test.
    RenderUi();
    ASSERT_FALSE(block->changed);
    engine::Material& m = *block->blockMaterial();
    // The material's version moves on when something is written to it, so equal versions before
    // and after a step mean that no write took place.
    const auto before = m.version();
    c.change(*block);
    // The rectangle and the canvas scale are changed outside the block, so nothing raises the flag
    // for them until the next pass compares the values.
    EXPECT_EQ(block->changed, c.raisesAtOnce);
    EXPECT_EQ(m.version(), before) << "nothing is written at once";
    EXPECT_FALSE(c.applied(*block, m));
    RenderUi();
    EXPECT_FALSE(block->changed);
    EXPECT_TRUE(c.applied(*block, m));
    // A pass with nothing changed writes nothing.
    const auto after = m.version();
    // Also guards against a change check that never settles, for instance one that forgets to
    // store the scale it has just seen, which would refresh the block at each pass.
    RenderUi();
    EXPECT_EQ(m.version(), after);
}

const PropID& ids() { return PropID::Get(); }

INSTANTIATE_TEST_SUITE_P(
    Setters, BlockTriggerTest,
    ::testing::Values(
        TriggerCase{"BackgroundColor", [](Block& b) { b.SetBackgroundColor(Color::Red()); },
                    [](const Block&, const engine::Material& m) { return m.GetColor(ids().BackgroundColor) == Color::Red(); }},
        TriggerCase{"Expansion", [](Block& b) { b.SetExpansion({0, 1}); },
                    [](const Block&, const engine::Material& m) { return m.GetVector(ids().Expansion) == glm::vec4(0, 1, 0, 0); }},
        TriggerCase{"BorderColor", [](Block& b) { b.border.SetColor({0, 0, 1, 1}); },
                    [](const Block&, const engine::Material& m) { return m.GetColor(ids().BorderColor) == Color(0, 0, 1, 1); }},
        TriggerCase{"BorderRadius", [](Block& b) { b.border.SetRadius({5, 6, 7, 8}); },
                    [](const Block&, const engine::Material& m) { return m.GetVector(ids().BorderRadius) == glm::vec4(5, 6, 7, 8); }},
        TriggerCase{"BorderGradient",
                    [](Block& b) {
                        b.border.gradient.SetType(GradientType::Linear);
                        b.border.gradient.SetAngle(90);
                    },
                    [](const Block&, const engine::Material& m) {
                        // Checks both sides of the switch, the gradient keyword on and the plain
                        // colour keyword off, plus the second setter's value: 90 degrees as 0.25
                        // of a turn.
                        return m.IsKeywordEnabled(Keywords::BorderGradientLinearSet) &&
                               !m.IsKeywordEnabled(Keywords::BorderColorSet) &&
                               m.GetFloat(ids().BorderGradientAngle) == 0.25f;
                    }},
        TriggerCase{"BackgroundGradientType", [](Block& b) { b.backgroundGradient.SetType(GradientType::Radial); },
                    [](const Block&, const engine::Material& m) { return m.IsKeywordEnabled(Keywords::BackgroundGradientRadialSet); }},
        TriggerCase{"ShadowBlur", [](Block& b) { b.shadow.SetBlur(4); },
                    [](const Block&, const engine::Material& m) { return m.GetFloat(ids().ShadowBlur) == 4.0f; }},
        TriggerCase{"RectangleSize", [](Block& b) { b.rectTransform()->sizeDelta = {60, 30}; },
                    [](const Block&, const engine::Material& m) { return m.GetVector(ids().Size) == glm::vec4(60, 30, 0, 0); },
                    false},
        TriggerCase{"CanvasScale", [](Block& b) { b.parentScaler->scaleFactor = 3.0f; },
                    [](const Block& b, const engine::Material&) { return b.scale == 3.0f && b.lastScale == 3.0f; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, AnimatedPropertiesRefreshAtOnce) {
    // The using declaration makes the hook callable from the test, which stands in for the
    // animation system.
    struct Animated : Block {
        using Block::OnDidApplyAnimationProperties;
    };
    engine::GameObject* canvas = MakeCanvas();
    auto* block = MakeGraphic<Animated>(canvas, "Animated");
    // Assigns the field directly and bypasses the setter, so `changed` is not raised and an
    // ordinary pass has no flag to go by.
    block->backgroundColor = Color::Green();  // as the animation system writes it
    block->OnDidApplyAnimationProperties();
    // No RenderUi() comes between the hook and this check, so the hook itself must have refreshed
    // the material.
    EXPECT_EQ(block->blockMaterial()->GetColor(ids().BackgroundColor), Color::Green());
    EXPECT_FALSE(block->changed);
}

// ---- the mesh ----------------------------------------------------------------------------------

struct ExpansionCase {
    const char* name;
    glm::vec2 expansion;
    // Whether uv1 should carry the corner directions. An expansion of 5e-6 counts as none, while
    // {0, 1} is enough to get them for both axes.
    bool helpers;
};

class BlockExpansionTest : public BlockTest, public ::testing::WithParamInterface<ExpansionCase> {};

TEST_P(BlockExpansionTest, WritesTheCornerDirectionsOnlyWhenExpanded) {
    const ExpansionCase& c = GetParam();
    Block* block = MakeBlock({100, 40});
    block->SetExpansion(c.expansion);
    RenderUi();
    const std::vector<engine::UIVertex>& v = block->vertices();
    ASSERT_EQ(v.size(), 4u);
    // One outward direction per corner, in the same order as the positions below: bottom left, top
    // left, top right, bottom right.
    const glm::vec4 directions[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}};
    // Half the 100 x 40 size to each side of the centre. These stay the same for an expansion of
    // 12, so any growth has to come from the directions in uv1 and not from the mesh.
    const glm::vec3 corners[4] = {{-50, -20, 0}, {-50, 20, 0}, {50, 20, 0}, {50, -20, 0}};
    const glm::vec2 uv0[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position, corners[i]) << "vertex " << i << ": the block never moves a vertex";
        EXPECT_EQ(v[i].uv0, uv0[i]);
        // Without expansion uv1 must be zero, not merely unused.
        EXPECT_EQ(v[i].uv1, c.helpers ? directions[i] : glm::vec4(0.0f)) << "vertex " << i;
    }
    EXPECT_EQ(block->indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(Expansions, BlockExpansionTest,
                         ::testing::Values(ExpansionCase{"None", {0, 0}, false},
                                           ExpansionCase{"BelowTheThreshold", {5e-6f, 0}, false},
                                           ExpansionCase{"OneAxis", {0, 1}, true},
                                           ExpansionCase{"Both", {12, 12}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the blur target ---------------------------------------------------------------------------

struct BlurTargetCase {
    const char* name;
    BgSzType sizing;
    glm::ivec2 image;
    glm::vec2 block;
    float scale;
    glm::vec3 blur;
    glm::ivec2 target;  // 0 x 0: no blur step
};

class BlockBlurTargetTest : public BlockTest, public ::testing::WithParamInterface<BlurTargetCase> {};

// The image is first sized to the block by the sizing mode, then scaled so that its longer side
// equals blur.z. The canvas scale does not enter: at scale 2 a square block with sample size 50
// still gets 50 x 50.
TEST_P(BlockBlurTargetTest, KeepsTheSizedImagesAspectWithTheSampleSizeAsItsLongerSide) {
    const BlurTargetCase& c = GetParam();
    engine::Texture2D image(c.image.x, c.image.y);
    Block* block = MakeBlock(c.block, c.scale);
    block->backgroundImage.SetImage(&image);
    block->backgroundImage.SetSizing(c.sizing);
    block->backgroundImage.SetBlur(c.blur);
    RenderUi();
    if (c.target == glm::ivec2(0)) {
        EXPECT_EQ(block->blurredImage(), nullptr);
        // Without spread or radius the image itself; a blur with no target yet sends none.
        const bool blurs = c.blur.x != 0.0f && c.blur.y != 0.0f;
        // Tells apart two reasons for having no target. With no radius or no spread the sharp
        // image is shown; with both set but a block too thin to blur, the material has no image at
        // all.
        EXPECT_EQ(block->blockMaterial()->GetTexture(ids().BackgroundImage), blurs ? nullptr : &image);
        return;
    }
    ASSERT_NE(block->blurredImage(), nullptr);
    EXPECT_EQ(glm::ivec2(block->blurredImage()->width(), block->blurredImage()->height()), c.target);
    // The blur target is made without a depth buffer.
    EXPECT_EQ(block->blurredImage()->depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizings, BlockBlurTargetTest,
    ::testing::Values(BlurTargetCase{"NoSpreadNoBlur", BgSzType::Stretch, {4, 2}, {200, 100}, 1, {3, 0, 70}, {0, 0}},
                      BlurTargetCase{"NoRadiusNoBlur", BgSzType::Stretch, {4, 2}, {200, 100}, 1, {0, 1, 70}, {0, 0}},
                      BlurTargetCase{"Stretch", BgSzType::Stretch, {4, 2}, {200, 100}, 1, {3, 1, 70}, {70, 35}},
                      BlurTargetCase{"StretchScaled", BgSzType::Stretch, {4, 2}, {100, 100}, 2, {3, 1, 50}, {50, 50}},
                      BlurTargetCase{"Cover", BgSzType::Cover, {2, 4}, {200, 100}, 1, {3, 1, 70}, {35, 70}},
                      BlurTargetCase{"Contain", BgSzType::Contain, {2, 4}, {200, 100}, 1, {3, 1, 70}, {35, 70}},
                      BlurTargetCase{"SampleSize", BgSzType::Contain, {8, 2}, {100, 100}, 1, {1, 1, 40}, {40, 10}},
                      BlurTargetCase{"ThinnerThanATexel", BgSzType::Stretch, {4, 2}, {1000, 2}, 1, {1, 1, 70}, {70, 1}},
                      BlurTargetCase{"TooSmallABlock", BgSzType::Stretch, {4, 2}, {200, 0.5f}, 1, {3, 1, 70}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockTest, ALaterBlurRecreatesTheTargetAtTheNewSizeAndKeepsTheActiveTarget) {
    Block* block = MakeBlock({200, 100});
    block->backgroundImage.SetImage(image_.get());
    block->backgroundImage.SetBlur({3, 1, 70});
    RenderUi();
    // Kept to show below that the same object is resized, so a pointer to the target taken earlier
    // stays valid after a size change.
    engine::RenderTexture* blurred = block->blurredImage();
    ASSERT_NE(blurred, nullptr);
    engine::RenderTexture elsewhere(8, 8);
    // The blur has to draw into its own target, so it must put back whatever was active before. A
    // target other than null makes a plain reset to null visible.
    engine::RenderTexture::SetActive(&elsewhere);
    // Turns the block from 2:1 to 1:2, which swaps the target from 70 x 35 to 35 x 70.
    block->rectTransform()->sizeDelta = {100, 200};
    RenderUi();
    EXPECT_EQ(block->blurredImage(), blurred) << "the same texture, made again";
    EXPECT_EQ(glm::ivec2(blurred->width(), blurred->height()), glm::ivec2(35, 70));
    EXPECT_TRUE(blurred->IsCreated());
    EXPECT_EQ(engine::RenderTexture::active(), &elsewhere);
    // The active target is global and `elsewhere` is a local, so it has to be cleared before the
    // local is destroyed.
    engine::RenderTexture::SetActive(nullptr);
}

// ---- failures ----------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    BgSzType sizing;
    float radius;
    // Only a part of the logged text, so the rest of the wording is free to change.
    const char* message;
};

class BlockFailureTest : public BlockTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BlockFailureTest, AbandonsTheRefreshKeepsChangedAndRetriesAtTheNextPass) {
    const FailureCase& c = GetParam();
    Block* block = MakeBlock({200, 100});
    RenderUi();
    block->backgroundImage.SetImage(image_.get());
    block->backgroundImage.SetSizing(c.sizing);
    // Spread 1 keeps the blur step switched on; without it a bad radius would never be looked at.
    block->backgroundImage.SetBlur({c.radius, 1, 70});
    // A valid change made alongside the bad one. It shows that a failed refresh writes nothing at
    // all, not even the values that are fine.
    block->SetBackgroundColor(Color::Red());
    // Called directly, Refresh() lets the exception out. The GUI pass further down catches it and
    // logs it instead, so one broken block does not stop the canvas.
    EXPECT_THROW(block->Refresh(), engine::ArgumentOutOfRange);
    EXPECT_TRUE(block->changed);
    EXPECT_EQ(block->blockMaterial()->GetColor(ids().BackgroundColor), Color::White()) << "nothing written";

    // Capturing starts after the direct call, so only what the two passes log is counted.
    engine_test::LogCapture log;
    RenderUi();
    RenderUi();
    // The flag stays up after a failure, which is what makes the next pass try again.
    EXPECT_TRUE(block->changed);
    int errors = 0;
    for (const auto& r : log.records)
        if (r.type == engine::LogType::Error) {
            ++errors;
            EXPECT_NE(r.text.find("Block"), std::string::npos) << r.text;
            EXPECT_NE(r.text.find(c.message), std::string::npos) << r.text;
        }
    EXPECT_EQ(errors, 1) << "said once, tried at every pass";

    // Mended, the next pass applies everything.
    block->backgroundImage.SetSizing(BgSzType::Cover);
    block->backgroundImage.SetBlur({3, 1, 70});
    RenderUi();
    EXPECT_FALSE(block->changed);
    // Red was set before the failure and not again since, so the pending change survived the
    // failed passes.
    EXPECT_EQ(block->blockMaterial()->GetColor(ids().BackgroundColor), Color::Red());
}

// 19 is the first radius past the limit of 18. Cut to eight bits, 256 would become 0, which means
// no blur and no error, so the check has to see the full value. The sizing case uses the valid
// radius 3, so only the enum value 7 can fail.
INSTANTIATE_TEST_SUITE_P(Errors, BlockFailureTest,
                         ::testing::Values(FailureCase{"SizingOutOfRange", static_cast<BgSzType>(7), 3, "sizing"},
                                           FailureCase{"RadiusAbove18", BgSzType::Stretch, 19, "lower or equal 18"},
                                           FailureCase{"RadiusThatWouldWrapInEightBits", BgSzType::Stretch, 256,
                                                       "lower or equal 18"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- content -----------------------------------------------------------------------------------

TEST_F(BlockTest, LoadsFromContentAndRejectsOutOfRangeValuesNamingTheField) {
    // The registered name is the C++ name with dots in place of "::", and content files refer to
    // the type by it.
    const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::FindByName("Tessaro.Tessaro1.Block");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->makeComponent);
    // The registry hands out the component as its base type; release() passes ownership on to the
    // pointer of the concrete type.
    auto block = std::unique_ptr<Block>(dynamic_cast<Block*>(entry->makeComponent().release()));
    ASSERT_NE(block, nullptr);
    // Enums are given by name, such as "Cover" or "k64", and the nested objects mirror the block's
    // parts. The value has to outlive the reader below, which does not copy it.
    const auto json = nlohmann::json::parse(R"({
        "backgroundColor": [1, 0, 0, 1], "expansion": [8, 8],
        "backgroundImage": {"sizing": "Cover", "blur": [3, 1, 70]},
        "backgroundGradient": {"type": "Angular", "resolution": "k64", "angle": 90},
        "border": {"color": [0, 0, 1, 1], "width": 2, "radius": [4, 4, 8, 8], "gradient": {"type": "Radial"}},
        "shadow": {"inset": true, "color": [0, 0, 0, 0.5], "position": [0, -2], "blur": 6, "spread": 1}})");
    engine::JsonFieldReader reader(json, "data/ui/test.json", "Panel > Tessaro.Tessaro1.Block", nullptr);
    // Loading goes through Reflect, where the block offers its fields to the visitor; the reader
    // then fills in those the JSON contains.
    reader.Read([&](engine::FieldVisitor& v) { block->Reflect(v); });
    EXPECT_EQ(block->backgroundColor, Color::Red());
    EXPECT_EQ(block->expansion, glm::vec2(8, 8));
    EXPECT_EQ(block->backgroundImage.sizing, BgSzType::Cover);
    EXPECT_EQ(block->backgroundGradient.type, GradientType::Angular);
    EXPECT_EQ(block->backgroundGradient.resolution, Tessaro::Tessaro1::GradientRes::k64);
    EXPECT_EQ(block->border.radius, glm::vec4(4, 4, 8, 8));
    EXPECT_EQ(block->border.gradient.type, GradientType::Radial);
    EXPECT_TRUE(block->shadow.inset);
    EXPECT_EQ(block->shadow.blur, 6.0f);

    // Each text has exactly one value out of range, so an exception can be traced to that field: a
    // negative expansion, radius, spread or shadow blur, or an angle of 400.
    for (const char* bad : {R"({"expansion": [-1, 0]})", R"({"backgroundGradient": {"angle": 400}})",
                            R"({"border": {"radius": [0, -2, 0, 0]}})", R"({"backgroundImage": {"blur": [0, -1, 70]}})",
                            R"({"shadow": {"blur": -3}})"}) {
        // A fresh block for each text, so nothing read earlier can affect the next one.
        Block target;
        const auto badJson = nlohmann::json::parse(bad);  // the reader keeps a reference
        engine::JsonFieldReader r(badJson, "data/ui/test.json", "Panel", nullptr);
        try {
            r.Read([&](engine::FieldVisitor& v) { target.Reflect(v); });
            // Without this line a value that was wrongly accepted would pass unnoticed, as the
            // checks sit in the catch block.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const engine::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("data/ui/test.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(BlockTest, AnImageFileThatCannotBeReadIsLoggedAndShowsNoImage) {
    engine_test::LogCapture log;
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* go = MakeRect(canvas, "Card");
    // Inactive while the component is added and filled, so that its first refresh waits for
    // SetActive(true) and sees the loaded content instead of the defaults.
    go->SetActive(false);
    auto* block = go->AddComponent<Block>();
    const auto json = nlohmann::json::parse(R"({"backgroundImage": {"image": "textures/none-such.png"}})");
    engine::JsonFieldReader reader(json, "data/ui/test.json", "Card", nullptr);
    reader.Read([&](engine::FieldVisitor& v) { block->Reflect(v); });
    go->SetActive(true);
    // An unreadable file gives a null image and a log entry, not an exception, so the block stays
    // usable.
    EXPECT_EQ(block->backgroundImage.Image(), nullptr);
    ASSERT_FALSE(log.records.empty());
    EXPECT_NE(log.records.front().text.find("none-such.png"), std::string::npos) << log.records.front().text;
    // The failed image counts as no image at all, so the shader does not take the image path with
    // nothing to sample.
    EXPECT_FALSE(block->blockMaterial()->IsKeywordEnabled(Keywords::BackgroundImageSet));
}

}  // namespace
}  // namespace TessaroTest
