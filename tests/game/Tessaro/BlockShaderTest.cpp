// The "UI/Block" shader drawn offscreen (Mesa llvmpipe) through the engine's own draw path, one
// quad with hand-set material properties, measured against the analytic pictures: the
// anti-aliased rounded edge, the Gaussian shadow, the four gradient forms, the border, and the
// blur pass against a CPU convolution with the same kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include "engine/core/Content.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/RenderTestSupport.h"
#include "Tessaro/Block/GradientType.h"
#include "Tessaro/Block/PropID.h"
#include "Tessaro/Gaussian.h"
#include "Tessaro/GradientTexture.h"

namespace TessaroTest {
namespace {

using engine::Color;
using Tessaro::Tessaro1::GradientType;
using Tessaro::Tessaro1::Keywords;
using Tessaro::Tessaro1::PropID;

// ---- CPU references --------------------------------------------------------------------------

// Radii: x top-right, y bottom-right, z top-left, w bottom-left.
double RoundedBoxDistance(glm::dvec2 p, glm::dvec2 b, glm::dvec4 r) {
    // The sign of p picks the quadrant and with it the radius. A point exactly on an axis counts
    // as left or bottom, because the tests are strict.
    const double radius = p.x > 0 ? (p.y > 0 ? r.x : r.y) : (p.y > 0 ? r.z : r.w);
    // q is the offset from the centre of that corner's arc. With b = (30, 20), radius 8 and p =
    // (30, 0), q = (8, -12), so the next line gives 8 + 0 - 8 = 0, on the edge. Results are
    // negative inside and positive outside.
    const glm::dvec2 q = glm::abs(p) - b + radius;
    return glm::length(glm::max(q, 0.0)) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

// The cumulative normal distribution. A difference of two values is the exact integral of a unit
// Gaussian between them, which lets the blur below skip sampling along x.
double Phi(double x) { return 0.5 * (1.0 + std::erf(x / std::sqrt(2.0))); }

// The rounded box convolved with a Gaussian, by brute force: exact along x, 2000 rows along y.
double BlurredRoundedBox(glm::dvec2 p, glm::dvec2 b, glm::dvec4 r, double sigma) {
    // The rows are midpoints of equal strips, and the even count keeps y = 0 from being sampled,
    // so each row belongs clearly to the top or the bottom corners. A box of zero height gives dy
    // = 0 and a result of 0. Sigma must be above zero, since it divides below.
    const int rows = 2000;
    const double dy = 2.0 * b.y / rows;
    double value = 0.0;
    for (int i = 0; i < rows; ++i) {
        const double y = -b.y + (i + 0.5) * dy;
        const double rl = y > 0 ? r.z : r.w, rr = y > 0 ? r.x : r.y;
        // Half the width of the shape in this row, on the side whose corner radius is c. With b =
        // (22, 18) and c = 10, the row at y = 8 is not yet in the corner and reaches 12 + 10 = 22;
        // at y = 18 it is 10 deep and reaches 12. The inner max guards the square root against a
        // slightly negative argument.
        auto reach = [&](double c) {
            const double into = std::max(std::abs(y) - (b.y - c), 0.0);
            return b.x - c + std::sqrt(std::max(c * c - into * into, 0.0));
        };
        // The Gaussian is separable, so a row's weight depends on its distance in y alone, and the
        // span from -reach(rl) to reach(rr) is then integrated in x. The two sides are handled
        // apart because their radii can differ.
        const double g = std::exp(-(y - p.y) * (y - p.y) / (2 * sigma * sigma)) / (sigma * std::sqrt(2 * M_PI));
        value += g * dy * (Phi((reach(rr) - p.x) / sigma) - Phi((-reach(rl) - p.x) / sigma));
    }
    return value;
}

// ---- drawing -----------------------------------------------------------------------------------

struct Quad {
    glm::vec2 centre{64.0f, 64.0f};  // in target pixels
    glm::vec2 size{60.0f, 40.0f};    // canvas units
    // Extra room on each side, in canvas units, for what falls outside the block, such as a
    // shadow. It reaches the shader by two ways, the material's Expansion and the mesh's second
    // UVs, so both must come from the same Quad.
    glm::vec2 expansion{0.0f, 0.0f};
    float scale = 1.0f;  // target pixels per canvas unit
    float alpha = 1.0f;  // of the vertex colour
    float turn = 0.0f;   // degrees, counter-clockwise
};

// The block's quad as a graphic builds it: bottom-left, top-left, top-right, bottom-right.
engine::Mesh BlockMesh(const Quad& q) {
    // The positions stay at the plain size, around the origin, even when there is an expansion;
    // the second UVs then carry the outward direction of each corner.
    engine::Mesh m;
    const glm::vec2 h = 0.5f * q.size;
    m.SetVertices({{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}});
    m.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // One non-zero component is enough to send the corner signs for both axes. With no expansion
    // the signs are zero, so no corner has a direction to move in.
    if (q.expansion != glm::vec2(0.0f)) m.SetUV2({{-1, -1, 0, 0}, {-1, 1, 0, 0}, {1, 1, 0, 0}, {1, -1, 0, 0}});
    else m.SetUV2({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // The fade travels in the vertex colour, apart from the material's colours, so a test can
    // change it without touching the material.
    const Color c{1, 1, 1, q.alpha};
    m.SetColors({c, c, c, c});
    m.SetTriangles({0, 1, 2, 2, 3, 0});
    return m;
}

class BlockShaderTest : public engine_test::GlRenderTest {
protected:
    static constexpr int W = 128, H = 128;

    // The base set-up runs first, and a skipped test returns before the shader is looked up. The
    // fatal assertion at the end keeps the test body from running with a null shader.
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        shader_ = engine::Shader::Find("UI/Block");
        ASSERT_NE(shader_, nullptr);
    }

    // Sets just the two properties that must agree with the mesh. Everything else keeps the
    // shader's defaults and no keyword is enabled, so a test states each feature it needs.
    engine::Material NewMaterial(const Quad& q) {
        engine::Material m(shader_);
        m.SetVector(ids().Size, {q.size, 0, 0});
        m.SetVector(ids().Expansion, {q.expansion, 0, 0});
        return m;
    }
    static const PropID& ids() { return PropID::Get(); }

    // Draws the quad into a cleared transparent target and reads it back (rows from the bottom).
    std::vector<Color> Draw(const engine::Material& material, const Quad& q, int width = W, int height = H) {
        // The target lives only for this call, so the pixels are read while it is active and the
        // active target is reset to null before it is destroyed. The transparent clear lets a
        // pixel's alpha be read directly as what the quad put there.
        engine::RenderTexture target(width, height);
        engine::RenderTexture::SetActive(&target);
        engine::Graphics::ClearRenderTarget(false, true, Color::Clear());
        DrawOnto(material, q, width, height);
        std::vector<Color> pixels = target.ReadPixels();
        engine::RenderTexture::SetActive(nullptr);
        return pixels;
    }
    // Draws the quad over what the active target holds.
    static void DrawOnto(const engine::Material& material, const Quad& q, int width, int height) {
        // One world unit is one target pixel, with the origin in the bottom-left corner, so
        // centres can be given directly in pixels.
        engine::Graphics::SetViewProjection(glm::mat4(1.0f), glm::orthoLH_NO(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f));
        // The product applies in reverse order to a vertex: scaled, then turned about the block's
        // centre, then moved. With centre x 64.3, width 30, scale 2.5 and no turn, the right edge
        // lands at 64.3 + 15 * 2.5 = 101.8.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(q.centre, 0.0f));
        model = glm::rotate(model, glm::radians(q.turn), glm::vec3(0, 0, 1));
        model = glm::scale(model, glm::vec3(q.scale, q.scale, 1.0f));
        engine::Graphics::DrawMeshNow(BlockMesh(q), model, material, 0);
    }
    // The canvas position of pixel (x, y)'s centre, from the block's centre.
    static glm::dvec2 CanvasAt(const Quad& q, int x, int y) {
        // The inverse of the model transform in DrawOnto, so the two must change together. The
        // half takes the pixel's centre: with a quad centred at 64.5, 64.5, pixel (89, 74) maps to
        // (25, 10). Undoing the scale before the turn is fine because the scale is uniform.
        const glm::dvec2 d = (glm::dvec2(x + 0.5, y + 0.5) - glm::dvec2(q.centre)) / double(q.scale);
        const double a = -glm::radians(double(q.turn));
        return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    // Indexing is unchecked, so the coordinates must lie inside the image and width must be the
    // width it was drawn with; the showcase passes its own.
    static Color At(const std::vector<Color>& pixels, int x, int y, int width = W) {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }

    // Found in SetUp and shared by every material a test builds. The fixture does not delete it.
    engine::Shader* shader_ = nullptr;
};

// ---- the contract ------------------------------------------------------------------------------

TEST_F(BlockShaderTest, DeclaresEveryPropertyAndKeywordABlockSendsAndEveryVariantCompiles) {
    // The tests address passes by number, 0 to draw a block and 1 to blur, so the order of the
    // passes is part of the contract.
    EXPECT_EQ(shader_->passCount(), 2);
    EXPECT_EQ(shader_->FindPass("Blur"), 1);
    for (const char* name : PropID::Names())
        EXPECT_TRUE(shader_->HasProperty(engine::Shader::PropertyToID(name))) << name;
    // Having all names declared would not reveal an id stored in the wrong field, so a few fields
    // are compared with the ids of their names.
    EXPECT_EQ(ids().Size, engine::Shader::PropertyToID("_Size"));
    EXPECT_EQ(ids().ShadowSpread, engine::Shader::PropertyToID("_ShadowSpread"));
    EXPECT_EQ(ids().GaussianKernel, engine::Shader::PropertyToID("_GaussianKernel"));
    for (const char* keyword : Keywords::All) EXPECT_GE(shader_->KeywordIndex(keyword), 0) << keyword;

    // A program of 0 means the variant failed to build. The keywords are tried with none set, then
    // one at a time, then as a combination of image, gradient, shadow and border, since pieces
    // that compile alone may still clash together.
    EXPECT_NE(shader_->VariantProgram(0, {}), 0u);
    EXPECT_NE(shader_->VariantProgram(1, {}), 0u);
    for (const char* keyword : Keywords::All) EXPECT_NE(shader_->VariantProgram(0, {keyword}), 0u) << keyword;
    EXPECT_NE(shader_->VariantProgram(0, {Keywords::BackgroundImageSet, Keywords::BackgroundGradientDiamondSet,
                                          Keywords::ShadowSet, Keywords::BorderGradientRadialSet}),
              0u);
}

TEST_F(BlockShaderTest, EachGradientFormSizingAndShadowSideDrawsWithAVariantOfItsOwnThatCompiles) {
    // The values a block sends pick compiled-in constants, so a plain block runs no gradient,
    // sizing or shadow-side code it does not use.
    struct Value {
        // The property is tried with the values 0 to count - 1, so count has to follow when a form
        // is added.
        int id;
        int count;
    };
    const Value values[] = {{ids().BackgroundGradientType, 5}, {ids().BorderGradientType, 5},
                            {ids().BackgroundImageSizing, 3}, {ids().ShadowInset, 2}};
    for (const Value& v : values) {
        // The list starts empty for each property, so keys have to differ between the values of
        // one property, not between properties.
        std::vector<engine::ShaderVariantKey> keys;
        for (int value = 0; value < v.count; ++value) {
            // A fresh material per value keeps settings of an earlier round out of the key.
            engine::Material m(shader_);
            m.SetInt(v.id, value);
            m.EnableKeyword(Keywords::ShadowSet);
            m.EnableKeyword(Keywords::BackgroundImageSet);
            // This refers into the material, which dies at the end of the round; push_back stores
            // a copy that outlives it.
            const engine::ShaderVariantKey& key = m.variantKey();
            EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << engine::Shader::PropertyName(v.id) << " " << value;
            // A constant left at Generic would mean the value was not compiled in, so the variant
            // would still carry the code for choosing at run time.
            EXPECT_EQ(std::count(key.constants.begin(), key.constants.end(), engine::ShaderVariantKey::Generic), 0);
            EXPECT_NE(shader_->VariantProgramFor(0, key), 0u) << engine::Shader::PropertyName(v.id) << " " << value;
            keys.push_back(key);
        }
    }
}

// ---- the rounded edge --------------------------------------------------------------------------

struct EdgeCase {
    const char* name;
    glm::vec2 size;
    glm::vec4 radii;  // as sent; the shader clamps to half the shorter side
    // Target pixels per canvas unit. Size and radii are canvas units and grow with it.
    float scale;
    float turn = 0.0f;
};

class BlockEdgeTest : public BlockShaderTest, public ::testing::WithParamInterface<EdgeCase> {};

// Alpha is compared with the signed distance pixel by pixel, then summed into an area. The first
// check bounds the edge locally, and the second catches a shift that is small everywhere but has
// the same sign all round.
TEST_P(BlockEdgeTest, TheSoftEdgeLiesWithinHalfAPixelOfTheAnalyticShape) {
    const EdgeCase& c = GetParam();
    Quad q;
    q.centre = {64.3f, 63.8f};  // off the pixel grid
    q.size = c.size;
    q.scale = c.scale;
    q.turn = c.turn;
    engine::Material m = NewMaterial(q);
    m.SetColor(ids().BackgroundColor, Color::White());
    m.SetVector(ids().BorderRadius, c.radii);
    const std::vector<Color> pixels = Draw(m, q);

    const glm::dvec2 b = 0.5 * glm::dvec2(c.size);
    // The reference must clamp as the shader does. For the 60 x 40 block with radius 30, the limit
    // is min(30, 20) = 20.
    const glm::dvec4 r = glm::clamp(glm::dvec4(c.radii), 0.0, std::min(b.x, b.y));
    double area = 0.0, expectedArea = 4.0 * b.x * b.y;
    // A rounded corner removes its square less a quarter disc, (4 - pi) * r * r / 4. For 60 x 40
    // with radius 8 that is about 13.7 per corner, leaving 2400 - 54.9 = 2345.1.
    for (int k = 0; k < 4; ++k) expectedArea -= (4.0 - M_PI) * r[k] * r[k] / 4.0 * 1.0;
    // Area grows with the square of the scale: 2.5 multiplies it by 6.25.
    expectedArea *= double(c.scale) * c.scale;
    int soft = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // The distance is measured in canvas units, then scaled to pixels, because the
            // softness of the edge is judged in pixels at every scale.
            const double d = RoundedBoxDistance(CanvasAt(q, x, y), b, r) * c.scale;  // in pixels
            const double a = At(pixels, x, y).a;
            area += a;
            if (d <= -1.0) ASSERT_GE(a, 1.0 - 1.5 / 255) << "inside at (" << x << ", " << y << "), d " << d;
            else if (d >= 1.0) ASSERT_LE(a, 1.5 / 255) << "outside at (" << x << ", " << y << "), d " << d;
            else {
                // For an ideal straight edge, coverage is 0.5 - d, so 0.5 - a estimates the
                // distance. The slack is half a pixel plus one 8-bit level: at d = 0.6, alpha may
                // be at most about 0.40.
                ASSERT_NEAR(0.5 - a, d, 0.5 + 1.0 / 255) << "edge at (" << x << ", " << y << ")";
                ++soft;
            }
        }
    }
    // Guards against passing without having tested any edge pixel.
    EXPECT_GT(soft, 0);
    // A 60 x 40 block drawn a quarter pixel too small all round would lose about 50 pixels of
    // area, far past the limit of 5.8, though it could pass the check of single pixels.
    EXPECT_NEAR(area, expectedArea, 0.002 * expectedArea + 1.0);
}

// Radii are listed top-right, bottom-right, top-left, bottom-left. A new shape must fit the 128 x
// 128 target after scaling and turning, since the area is summed over the target. Names become
// test names, so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BlockEdgeTest,
    ::testing::Values(EdgeCase{"Square", {60, 40}, {0, 0, 0, 0}, 1.0f},
                      EdgeCase{"Radius8", {60, 40}, {8, 8, 8, 8}, 1.0f},
                      EdgeCase{"Pill", {90, 30}, {15, 15, 15, 15}, 1.0f},
                      EdgeCase{"ClampedToHalfTheShorterSide", {60, 40}, {30, 30, 30, 30}, 1.0f},
                      EdgeCase{"EachCornerItsOwn", {70, 50}, {4, 12, 22, 0}, 1.0f},
                      EdgeCase{"ScaledUp", {30, 20}, {7, 2, 5, 9}, 2.5f},
                      EdgeCase{"ScaledDown", {160, 120}, {30, 10, 0, 50}, 0.6f},
                      EdgeCase{"Turned", {70, 40}, {14, 0, 6, 20}, 1.0f, 30.0f},
                      EdgeCase{"TurnedAndScaled", {40, 30}, {10, 10, 3, 3}, 1.7f, -75.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the shadow --------------------------------------------------------------------------------

struct ShadowCase {
    const char* name;
    glm::vec4 radii;
    // Twice the Gaussian's sigma, in canvas units.
    float blur;
    float spread;
    glm::vec2 offset;
    bool inset;
};

class BlockShadowTest : public BlockShaderTest, public ::testing::WithParamInterface<ShadowCase> {};

// The shadow is drawn alone and sampled along a few lines rather than everywhere, as each
// reference value costs a sum over 2000 rows.
TEST_P(BlockShadowTest, ProfileMatchesTheBlurredShapeWithinAFewLevels) {
    const ShadowCase& c = GetParam();
    Quad q;
    q.centre = {64.0f, 64.0f};
    q.size = {44, 36};
    const float sigma = 0.5f * c.blur;
    // Three sigmas hold nearly all of the Gaussian's tail, and spread and offset push it further
    // out. For blur 12, spread 4 and offset (6, -3) this is 18 + 4 + 6 + 2 = 30, so the quad
    // reaches 52 units from the centre and still fits the 64 available.
    q.expansion = glm::vec2(3.0f * sigma + c.spread + std::max(std::abs(c.offset.x), std::abs(c.offset.y)) + 2.0f);
    engine::Material m = NewMaterial(q);
    m.SetColor(ids().BackgroundColor, Color::Clear());  // the shadow alone
    m.SetVector(ids().BorderRadius, c.radii);
    // Full red with alpha 0.8 makes the premultiplied red equal to the alpha, so both channels are
    // held to the same expected value, and green must stay zero.
    const Color shadow{1.0f, 0.0f, 0.0f, 0.8f};
    m.SetColor(ids().ShadowColor, shadow);
    m.SetFloat(ids().ShadowBlur, c.blur);
    m.SetFloat(ids().ShadowSpread, c.spread);
    m.SetVector(ids().ShadowPosition, {c.offset, 0, 0});
    m.SetInt(ids().ShadowInset, c.inset ? 1 : 0);
    m.EnableKeyword(Keywords::ShadowSet);
    const std::vector<Color> pixels = Draw(m, q);

    const glm::dvec2 b = 0.5 * glm::dvec2(q.size);
    // A positive spread grows an outer shadow but narrows the opening of an inset one, hence the
    // change of sign.
    const double s = c.inset ? -c.spread : c.spread;
    // The maximum keeps a strong negative spread from turning the box inside out. With half-size
    // (22, 18) and spread -5 the box becomes (17, 13).
    const glm::dvec2 sb = glm::max(b + s, 0.0);
    // Radii follow the spread and are clamped to the new box, not the block. Radius 6 with spread
    // -5 becomes 1, and a sharp corner with spread 4 becomes one of radius 4.
    const glm::dvec4 sr = glm::clamp(glm::dvec4(c.radii) + s, 0.0, std::min(sb.x, sb.y));
    const glm::dvec4 r = glm::clamp(glm::dvec4(c.radii), 0.0, std::min(b.x, b.y));
    // Lines through the middle, across the corners and along the diagonal.
    std::vector<glm::ivec2> points;
    // Four points per step: the middle row and column, a row 15 pixels higher that passes nearer
    // the corners, and the diagonal.
    for (int i = 4; i < W - 4; ++i) {
        points.push_back({i, 64});
        points.push_back({64, i});
        points.push_back({i, 64 + 15});
        points.push_back({i, i});
    }
    double worst = 0.0;
    for (const glm::ivec2 pt : points) {
        const glm::dvec2 p = CanvasAt(q, pt.x, pt.y);
        // Beyond the expanded quad nothing is drawn, while the reference still has a faint tail
        // there. One unit is kept back from its border as well.
        if (std::abs(p.x) > b.x + q.expansion.x - 1 || std::abs(p.y) > b.y + q.expansion.y - 1) continue;
        // Moving the shadow by the offset is the same as sampling the unmoved shape at p minus the
        // offset.
        const double blurred = BlurredRoundedBox(p - glm::dvec2(c.offset), sb, sr, sigma);
        double expected = blurred;
        if (c.inset) {
            const double d = RoundedBoxDistance(p, b, r);
            if (std::abs(d) < 1.0) continue;  // the block's own soft edge, measured elsewhere
            // An inset shadow is the complement of the blurred opening, cut off at the block's own
            // outline.
            expected = d < 0 ? 1.0 - blurred : 0.0;
        }
        const Color got = At(pixels, pt.x, pt.y);
        // Updated before the assertions, but the figure is recorded only when all points pass,
        // since a failed ASSERT leaves the test at once.
        worst = std::max(worst, std::abs(got.a - shadow.a * expected));
        ASSERT_NEAR(got.a, shadow.a * expected, 3.0 / 255) << "alpha at (" << pt.x << ", " << pt.y << ")";
        ASSERT_NEAR(got.r, shadow.a * expected, 3.0 / 255) << "premultiplied red at (" << pt.x << ", " << pt.y << ")";
        ASSERT_NEAR(got.g, 0.0, 1.0 / 255);
    }
    RecordProperty("worstLevels", std::to_string(worst * 255));
}

// The cases cover zero and mixed radii, offsets, both signs of spread and both sides. A wider blur
// or a longer offset must keep half the size plus the expansion inside the 64 pixels around the
// centre.
INSTANTIATE_TEST_SUITE_P(
    Shadows, BlockShadowTest,
    ::testing::Values(ShadowCase{"SharpCornersSoftEdge", {0, 0, 0, 0}, 8.0f, 0.0f, {0, 0}, false},
                      ShadowCase{"SpreadAndOffset", {0, 0, 0, 0}, 12.0f, 4.0f, {6, -3}, false},
                      ShadowCase{"RoundedCorners", {10, 10, 10, 10}, 6.0f, 0.0f, {0, 0}, false},
                      ShadowCase{"MixedCornersWideBlur", {18, 2, 8, 0}, 16.0f, 2.0f, {-3, 4}, false},
                      ShadowCase{"NegativeSpread", {6, 6, 6, 6}, 4.0f, -5.0f, {0, 0}, false},
                      ShadowCase{"Inset", {0, 0, 0, 0}, 8.0f, 3.0f, {4, 2}, true},
                      ShadowCase{"InsetRounded", {12, 4, 12, 4}, 10.0f, 0.0f, {0, -5}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- gradients ---------------------------------------------------------------------------------

struct GradientPoint {
    glm::vec2 p;  // canvas units from the centre, on pixel centres
    // Expected place along the ramp, from 0 to 1, which is also the expected grey.
    float t;
};
struct GradientCase {
    const char* name;
    GradientType type;
    float angle;  // turns
    // Fractions of the block. Position is the gradient's origin, with (0.5, 0.5) the middle, and
    // size is its reach from there: on a 100-unit block, 0.5 reaches 50 units.
    glm::vec2 position, size;
    std::vector<GradientPoint> points;
};

// Black to white: the lookup's colour at t is t.
engine::Gradient Ramp() {
    engine::Gradient g;
    g.SetKeys({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}});
    return g;
}

// Returns null for a form without a keyword, such as Angular, which is then chosen by the integer
// type property alone. Callers must test the result before enabling it.
const char* BackgroundKeyword(GradientType type) {
    switch (type) {
        case GradientType::Linear: return Keywords::BackgroundGradientLinearSet;
        case GradientType::Radial: return Keywords::BackgroundGradientRadialSet;
        case GradientType::Diamond: return Keywords::BackgroundGradientDiamondSet;
        default: return nullptr;
    }
}
const char* BorderKeyword(GradientType type) {
    switch (type) {
        case GradientType::Linear: return Keywords::BorderGradientLinearSet;
        case GradientType::Radial: return Keywords::BorderGradientRadialSet;
        case GradientType::Diamond: return Keywords::BorderGradientDiamondSet;
        default: return nullptr;
    }
}

// The parameter pairs a case with a flag: true puts the gradient on the border, false on the
// background.
class BlockGradientTest : public BlockShaderTest, public ::testing::WithParamInterface<std::tuple<GradientCase, bool>> {};

TEST_P(BlockGradientTest, GivesTheRampAtKnownPoints) {
    const auto& [c, onBorder] = GetParam();
    Quad q;
    q.centre = {64.5f, 64.5f};  // integer canvas positions fall on pixel centres
    // With 100 units a side, one unit is a hundredth of the block, so the expected values in the
    // table can be worked out by hand.
    q.size = {100, 100};
    engine::Material m = NewMaterial(q);
    // Red makes a gradient that was not drawn stand out, because every expected colour is a grey.
    m.SetColor(ids().BackgroundColor, Color::Red());
    // Declared outside the branches so that it stays alive until the draw that uses its texture is
    // done.
    Tessaro::GradientTexture lookup;
    engine::Texture2D* texture = lookup.Get(Ramp(), 256);
    const glm::vec4 position{c.position, 0, 0}, size{c.size, 0, 0};
    if (onBorder) {
        // A border wider than half the block leaves no inside: the ring is everything.
        m.SetFloat(ids().BorderWidth, 60.0f);
        m.SetInt(ids().BorderGradientType, static_cast<int>(c.type));
        m.SetTexture(ids().BorderGradient, texture);
        m.SetVector(ids().BorderGradientPosition, position);
        m.SetVector(ids().BorderGradientSize, size);
        m.SetFloat(ids().BorderGradientAngle, c.angle);
        if (const char* k = BorderKeyword(c.type)) m.EnableKeyword(k);
    } else {
        m.SetInt(ids().BackgroundGradientType, static_cast<int>(c.type));
        m.SetTexture(ids().BackgroundGradient, texture);
        m.SetVector(ids().BackgroundGradientPosition, position);
        m.SetVector(ids().BackgroundGradientSize, size);
        m.SetFloat(ids().BackgroundGradientAngle, c.angle);
        if (const char* k = BackgroundKeyword(c.type)) m.EnableKeyword(k);
        m.EnableKeyword(Keywords::BorderColorSet);
    }
    const std::vector<Color> pixels = Draw(m, q);
    for (const GradientPoint& pt : c.points) {
        // The centre's half puts the sample in the right pixel: 64.5 + 25 = 89.5 gives pixel 89,
        // whose centre is at 89.5.
        const int x = static_cast<int>(std::floor(q.centre.x + pt.p.x));
        const int y = static_cast<int>(std::floor(q.centre.y + pt.p.y));
        const Color got = At(pixels, x, y);
        EXPECT_PRED_FORMAT3(engine_test::ColorsWithin, got, (Color{pt.t, pt.t, pt.t, 1.0f}), 2.5f / 255.0f)
            << "at (" << pt.p.x << ", " << pt.p.y << ")";
    }
}

// A diamond's value is |x| + |y| after the turn, here 0.566 + 0. The point (-20, 20) turns onto
// the other axis and gives the same value.
const float Diag = 0.4f * 2.0f * 0.70710678f;  // (0.4, 0.4) turned by -45 degrees: (0.566, 0)

// Worked from the table: the radial point (15, 10) with reach (50, 25) gives the length of (0.3,
// 0.4), 0.5. In the moved angular case, (20, 10) lies at (10, 10) from the origin, an eighth of a
// turn; less the quarter turn of the angle that is -0.125, which wraps to 0.875.
INSTANTIATE_TEST_SUITE_P(
    Forms, BlockGradientTest,
    ::testing::Combine(
        ::testing::Values(
            GradientCase{"Linear", GradientType::Linear, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {{{25, 10}, 0.75f}, {{-40, 0}, 0.1f}, {{0, 33}, 0.5f}}},
            GradientCase{"LinearUpMoved", GradientType::Linear, 0.25f, {0.5f, 0.6f}, {0.5f, 0.5f},
                         {{{30, -15}, 0.25f}, {{-20, 10}, 0.5f}, {{0, 35}, 0.75f}}},
            GradientCase{"Radial", GradientType::Radial, 0.0f, {0.5f, 0.5f}, {0.5f, 0.25f},
                         {{{30, 0}, 0.6f}, {{0, -20}, 0.8f}, {{15, 10}, 0.5f}, {{0, 0}, 0.0f}}},
            GradientCase{"Diamond", GradientType::Diamond, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {{{20, 15}, 0.7f}, {{-10, -5}, 0.3f}}},
            GradientCase{"DiamondTurned", GradientType::Diamond, 0.125f, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {{{20, 20}, Diag}, {{-20, 20}, Diag}, {{0, 10}, 0.2f * 2.0f * 0.70710678f}}},
            GradientCase{"Angular", GradientType::Angular, 0.0f, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {{{0, 20}, 0.25f}, {{-20, 0}, 0.5f}, {{10, -10}, 0.875f}}},
            GradientCase{"AngularTurnedMoved", GradientType::Angular, 0.25f, {0.6f, 0.5f}, {0.5f, 0.5f},
                         {{{-10, 0}, 0.25f}, {{20, 10}, 0.875f}, {{10, -20}, 0.5f}}}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "OnTheBorder" : "OnTheBackground");
    });

// ---- border and fades --------------------------------------------------------------------------

TEST_F(BlockShaderTest, BorderSitsInsideTheEdgeWithoutASeamAndTheVertexAlphaFadesAll) {
    // One material is drawn three times with a single aspect changed each time: an opaque border,
    // a half-transparent one, then an opaque one faded through the vertex colour.
    Quad q;
    q.centre = {64.0f, 64.0f};
    q.size = {80, 60};
    engine::Material m = NewMaterial(q);
    m.SetColor(ids().BackgroundColor, Color::Red());
    m.SetColor(ids().BorderColor, {0, 0, 1, 1});
    // With the left edge at 24, the border ends at 29.5, in the middle of pixel 29. That pixel
    // must mix border and fill and stay fully opaque; a lower alpha there would be a seam.
    m.SetFloat(ids().BorderWidth, 5.5f);  // the inner edge halves pixels
    m.EnableKeyword(Keywords::BorderColorSet);
    std::vector<Color> pixels = Draw(m, q);
    // The left edge is at x = 24: pixels 24..28 are border, 29 is half border, 30 on fill.
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 26, 64), (Color{0, 0, 1, 1}));
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 29, 64), (Color{0.5f, 0, 0.5f, 1}));
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 31, 64), Color::Red());
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 64, 64), Color::Red());
    // The top edge is at 94 and the border reaches down to 88.5, so row 92 lies well within it.
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 64, 92), (Color{0, 0, 1, 1})) << "top border";

    // A half-transparent border shows the fill beneath it.
    m.SetColor(ids().BorderColor, {0, 0, 1, 0.5f});
    pixels = Draw(m, q);
    // Blue at half strength over red gives (0.5, 0, 0.5), and alpha stays 1 because the fill
    // beneath is opaque.
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 26, 64), (Color{0.5f, 0, 0.5f, 1}));

    // Draw rebuilds the mesh from q, so the new alpha takes effect without a change to the
    // material. The border goes back to opaque so that the fade has one cause.
    q.alpha = 0.5f;
    m.SetColor(ids().BorderColor, {0, 0, 1, 1});
    pixels = Draw(m, q);
    // Colour and alpha are both halved: opaque blue becomes (0, 0, 0.5, 0.5).
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 26, 64), (Color{0, 0, 0.5f, 0.5f})) << "premultiplied";
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 64, 64), (Color{0.5f, 0, 0, 0.5f}));
}

// ---- background images -------------------------------------------------------------------------

struct SizingPoint {
    glm::vec2 p;
    Color expected;
};
struct SizingCase {
    const char* name;
    int sizing;  // BgSzType
    std::vector<SizingPoint> points;
};

class BlockImageTest : public BlockShaderTest, public ::testing::WithParamInterface<SizingCase> {};

const Color Red = Color::Red(), Green = Color::Green(), Blue{0, 0, 1, 1}, White = Color::White(), Black = Color::Black();

TEST_P(BlockImageTest, SizesTheImageOverTheBlock) {
    const SizingCase& c = GetParam();
    // Four columns, two rows: wider than the square block.
    engine::Texture2D image(4, 2);
    // Point filtering keeps the columns in flat colours, so a sample tells which column it hit
    // instead of a blend of two.
    image.SetFilterMode(engine::FilterMode::Point);
    // Both rows are the same, so the results depend on the horizontal mapping and on where the
    // image ends, not on which row comes first.
    image.SetPixels({Red, Green, Blue, White, Red, Green, Blue, White});
    image.Apply();
    Quad q;
    q.centre = {64.5f, 64.5f};
    q.size = {100, 100};
    engine::Material m = NewMaterial(q);
    // Black does not occur in the image, so it marks the places the image leaves uncovered.
    m.SetColor(ids().BackgroundColor, Black);
    m.SetTexture(ids().BackgroundImage, &image);
    m.SetInt(ids().BackgroundImageSizing, c.sizing);
    m.EnableKeyword(Keywords::BackgroundImageSet);
    const std::vector<Color> pixels = Draw(m, q);
    // The cast cuts towards zero, which equals rounding down here because the pixel coordinates
    // are positive.
    for (const SizingPoint& pt : c.points)
        EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, int(q.centre.x + pt.p.x), int(q.centre.y + pt.p.y)),
                            pt.expected)
            << "at (" << pt.p.x << ", " << pt.p.y << ")";
}

// Tracing Cover at x = -40: the image is 200 wide and starts at -100, so the point lies at 60 /
// 200 = 0.3 of it, in the second of four columns, green. Stretch would put it at 10 / 100 = 0.1,
// red.
INSTANTIATE_TEST_SUITE_P(
    Sizings, BlockImageTest,
    ::testing::Values(
        SizingCase{"Stretch", 0, {{{-40, 40}, Red}, {{-10, -40}, Green}, {{10, 0}, Blue}, {{40, 45}, White}}},
        // 200 x 100 shown: the middle half of the image fills the block.
        SizingCase{"Cover", 1, {{{-40, 40}, Green}, {{-10, -40}, Green}, {{10, 0}, Blue}, {{40, 45}, Blue}}},
        // 100 x 50 shown, centred: the background above and below.
        SizingCase{"Contain", 2, {{{-40, 10}, Red}, {{40, -20}, White}, {{-40, 40}, Black}, {{10, -40}, Black}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a picture to look at ----------------------------------------------------------------------

// Set VOLTRIK_BLOCK_PICTURE to a PNG path to keep the picture.
TEST_F(BlockShaderTest, ShowcaseOfShapesShadowsBordersAndGradients) {
    // This picture has its own size, so drawing and reading must use PW and PH rather than the
    // fixture's W and H.
    constexpr int PW = 320, PH = 200;
    engine::RenderTexture target(PW, PH);
    engine::RenderTexture::SetActive(&target);
    engine::Graphics::ClearRenderTarget(false, true, {0.93f, 0.94f, 0.96f, 1.0f});
    engine::Gradient sunset;
    sunset.SetKeys({{{1.0f, 0.55f, 0.1f, 1}, 0.0f}, {{0.85f, 0.1f, 0.45f, 1}, 0.5f}, {{0.25f, 0.1f, 0.7f, 1}, 1.0f}},
                   {{1.0f, 0.0f}});
    Tessaro::GradientTexture lookup;
    engine::Texture2D* texture = lookup.Get(sunset, 256);

    // The defaults are set first and configure runs last, so a block can override any of them.
    // DrawOnto does not clear, so the blocks collect in the one target, which has to stay active
    // until all are drawn.
    auto block = [&](glm::vec2 centre, glm::vec2 size, glm::vec4 radii, auto&& configure) {
        Quad q;
        q.centre = centre;
        q.size = size;
        q.expansion = {16, 16};
        engine::Material m = NewMaterial(q);
        m.SetColor(ids().BackgroundColor, Color::White());
        m.SetVector(ids().BorderRadius, radii);
        m.EnableKeyword(Keywords::BorderColorSet);
        configure(m);
        DrawOnto(m, q, PW, PH);
    };
    auto shadow = [&](engine::Material& m, float blur, glm::vec2 offset, bool inset) {
        m.SetColor(ids().ShadowColor, {0.05f, 0.05f, 0.2f, inset ? 0.6f : 0.35f});
        m.SetFloat(ids().ShadowBlur, blur);
        m.SetVector(ids().ShadowPosition, {offset, 0, 0});
        m.SetInt(ids().ShadowInset, inset ? 1 : 0);
        m.EnableKeyword(Keywords::ShadowSet);
    };
    // Position and size are left to the shader's defaults; the texture is shared by all the
    // gradients in the picture.
    auto gradient = [&](engine::Material& m, GradientType type, float angle) {
        m.SetInt(ids().BackgroundGradientType, static_cast<int>(type));
        m.SetTexture(ids().BackgroundGradient, texture);
        m.SetFloat(ids().BackgroundGradientAngle, angle);
        if (const char* k = BackgroundKeyword(type)) m.EnableKeyword(k);
    };
    // Top row: a card with a soft drop shadow, a pill with a border, an inset well.
    block({60, 150}, {90, 60}, {12, 12, 12, 12}, [&](engine::Material& m) { shadow(m, 10, {0, -4}, false); });
    block({165, 150}, {100, 36}, {18, 18, 18, 18}, [&](engine::Material& m) {
        m.SetColor(ids().BackgroundColor, {0.2f, 0.6f, 1.0f, 1});
        m.SetColor(ids().BorderColor, {0.05f, 0.25f, 0.6f, 1});
        m.SetFloat(ids().BorderWidth, 3);
    });
    block({265, 150}, {80, 60}, {4, 20, 20, 4}, [&](engine::Material& m) {
        m.SetColor(ids().BackgroundColor, {0.85f, 0.87f, 0.9f, 1});
        shadow(m, 8, {3, -3}, true);
    });
    // Bottom row: the four gradient forms.
    block({45, 55}, {70, 70}, {10, 10, 10, 10}, [&](engine::Material& m) { gradient(m, GradientType::Linear, 0.125f); });
    block({123, 55}, {70, 70}, {35, 35, 35, 35}, [&](engine::Material& m) { gradient(m, GradientType::Radial, 0); });
    block({201, 55}, {70, 70}, {0, 0, 0, 0}, [&](engine::Material& m) { gradient(m, GradientType::Diamond, 0.125f); });
    block({279, 55}, {70, 70}, {10, 0, 0, 10}, [&](engine::Material& m) {
        gradient(m, GradientType::Angular, 0);
        m.SetFloat(ids().BorderWidth, 4);
        m.SetInt(ids().BorderGradientType, static_cast<int>(GradientType::Linear));
        m.SetTexture(ids().BorderGradient, texture);
        m.SetFloat(ids().BorderGradientAngle, 0.75f);
        // The solid border keyword set by the helper is taken off before the gradient one goes on,
        // so the border has one source of colour.
        m.DisableKeyword(Keywords::BorderColorSet);
        m.EnableKeyword(Keywords::BorderGradientLinearSet);
    });
    const std::vector<Color> pixels = target.ReadPixels();
    engine::RenderTexture::SetActive(nullptr);

    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 60, 150, PW), Color::White()) << "the card";
    // The card's lower edge is at y = 120 and the shadow's at 116, so row 112 is below both, in
    // the soft part of the shadow. It must be darker than the 0.93 of the ground.
    EXPECT_LT(At(pixels, 60, 112, PW).r, 0.9f) << "its shadow below it";
    // The nearest block starts at (10, 20) and its expansion reaches down to y = 4, so this pixel
    // lies outside every quad and keeps the clear colour.
    EXPECT_PRED_FORMAT2(engine_test::ColorsNear, At(pixels, 2, 2, PW), (Color{0.93f, 0.94f, 0.96f, 1.0f}));
    if (const char* path = std::getenv("VOLTRIK_BLOCK_PICTURE")) {
        std::vector<std::uint8_t> rgb;
        // Rows are read from the bottom up, while a PNG starts at the top, so they are written in
        // reverse. Values are clamped before the cast to a byte, which could not hold anything
        // outside 0 to 255.
        for (int y = PH - 1; y >= 0; --y)
            for (int x = 0; x < PW; ++x) {
                const Color c = At(pixels, x, y, PW);
                for (float v : {c.r, c.g, c.b}) rgb.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
            }
        EXPECT_NE(stbi_write_png(path, PW, PH, 3, rgb.data(), PW * 3), 0) << path;
    }
}

// ---- the blur pass -----------------------------------------------------------------------------

struct BlurCase {
    const char* name;
    int radius;
    // The distance between samples in texels: radius 2 with spread 2 reads offsets -4, -2, 0, 2
    // and 4.
    int spread;
};

class BlockBlurTest : public BlockShaderTest, public ::testing::WithParamInterface<BlurCase> {};

TEST_P(BlockBlurTest, MatchesACpuConvolutionWithTheSameKernel) {
    const BlurCase& c = GetParam();
    // Unequal sides, so that swapping width and height or the two axes would show.
    constexpr int SW = 24, SH = 16;
    engine::Texture2D source(SW, SH);
    source.SetFilterMode(engine::FilterMode::Bilinear);
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    engine::Random::InitState(11);
    std::vector<Color> texels;
    for (int i = 0; i < SW * SH; ++i) texels.push_back({engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 1.0f});
    source.SetPixels(texels);
    source.Apply();
    texels = source.GetPixels();  // as quantised

    // The kernel holds one quadrant, (radius + 1) squared weights, the rest following by symmetry.
    // The largest radius, 18, needs 19 * 19 = 361, and smaller kernels are padded with zeros to
    // that length.
    std::vector<float> kernel = Tessaro::Gaussian::GenerateKernelFlatQuad(static_cast<std::uint8_t>(c.radius), 5.0f, true);
    kernel.resize(361, 0.0f);
    engine::Material m(shader_);
    m.SetFloatArray(ids().GaussianKernel, kernel);
    m.SetVector(ids().BackgroundImageBlur, {float(c.radius), float(c.spread), 70.0f, 0.0f});
    engine::RenderTexture target(SW, SH);
    // Pass 1 of the shader fills the target from the source, one texel for one, as both have the
    // same size.
    engine::Graphics::Blit(&source, &target, &m, 1);
    const std::vector<Color> got = target.ReadPixels();
    ASSERT_EQ(got.size(), texels.size());

    // The row length of the quadrant, which depends on the radius and not on the padded length.
    // For radius 3 it is 4, so the offset (-2, 1) uses weight 2 * 4 + 1 = 9.
    const int n = c.radius + 1;
    for (int y = 0; y < SH; ++y) {
        for (int x = 0; x < SW; ++x) {
            double sum[3] = {0, 0, 0}, total = 0;
            for (int i = -c.radius; i <= c.radius; ++i) {
                for (int j = -c.radius; j <= c.radius; ++j) {
                    const double w = kernel[static_cast<std::size_t>(std::abs(i) * n + std::abs(j))];
                    // Samples past the border repeat the edge texel: at x = 0 an offset of -4
                    // reads column 0. The shader's result has to treat borders the same way to
                    // match.
                    const Color& t = texels[static_cast<std::size_t>(std::clamp(y + j * c.spread, 0, SH - 1) * SW +
                                                                     std::clamp(x + i * c.spread, 0, SW - 1))];
                    sum[0] += w * t.r, sum[1] += w * t.g, sum[2] += w * t.b;
                    // Dividing by the sum of the weights makes the reference independent of how
                    // the kernel is scaled.
                    total += w;
                }
            }
            const Color expected{float(sum[0] / total), float(sum[1] / total), float(sum[2] / total), 1.0f};
            // Two levels of slack cover float arithmetic on the GPU and rounding to 8 bits.
            ASSERT_PRED_FORMAT3(engine_test::ColorsWithin, got[static_cast<std::size_t>(y * SW + x)], expected, 2.0f / 255.0f)
                << "texel (" << x << ", " << y << ")";
        }
    }
}

// Radius 0 has one weight and must return the source unchanged. Radius 18 uses all 361 weights and
// 37 * 37 samples per texel, reaching past the borders of the small source from every texel.
INSTANTIATE_TEST_SUITE_P(Kernels, BlockBlurTest,
                         ::testing::Values(BlurCase{"RadiusZeroCopies", 0, 1}, BlurCase{"Radius3", 3, 1},
                                           BlurCase{"Radius2Spread2", 2, 2}, BlurCase{"Largest", 18, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TessaroTest
