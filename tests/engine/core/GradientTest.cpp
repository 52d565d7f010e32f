// Colour gradients: evaluation between and beyond keys in both modes and colour spaces, and
// authoring one in a content file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/core/Gradient.h"
#include "engine/reflect/JsonFieldReader.h"

namespace engine_test {
namespace {

using engine::Color;
using engine::Gradient;

// Evaluates one shared red, green and blue gradient at chosen times and compares each channel with
// a value worked out by hand, then checks gradients without keys and gradients read from JSON.
// This helper sets the keys, mode and colour space; the table of cases supplies the time and the
// expected colour. Colour keys and alpha keys have their own times and are looked up
// independently, so one time can fall on a colour key and between two alpha keys.
Gradient RedGreenBlue(engine::GradientMode mode, engine::ColorSpace space = engine::ColorSpace::Gamma) {
    Gradient g;
    // Out of order on purpose: evaluation sorts by time.
    g.SetKeys({{Color::Red(), 0.2f}, {{0, 0, 1, 1}, 1.0f}, {Color::Green(), 0.6f}},
              {{1.0f, 0.0f}, {0.0f, 0.5f}});
    g.mode = mode;
    g.colorSpace = space;
    return g;
}

// One evaluation and its expected colour. The name also becomes part of the test's name.
struct EvalCase {
    const char* name;
    engine::GradientMode mode;
    engine::ColorSpace space;
    float t;
    Color expected;
};

class GradientEvaluateTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(GradientEvaluateTest, GivesTheKeysBlendedOrSteppedAtT) {
    const EvalCase& c = GetParam();
    // A new gradient is built for each case, so no case sees another's mode or colour space.
    const Color got = RedGreenBlue(c.mode, c.space).Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-4f);
}

using M = engine::GradientMode;
using S = engine::ColorSpace;
// The linear-space midpoint of red and green: each channel 0.5 in linear light, encoded.
const float HalfEncoded = 1.055f * std::pow(0.5f, 1.0f / 2.4f) - 0.055f;

// At 0.4 the time is halfway between red at 0.2 and green at 0.6, giving 0.5 of both, while alpha
// has fallen from 1 at 0 to 0.2 on its way to 0 at 0.5. Fixed mode takes the first key at or after
// the time: at 0.2 that is red itself for colour, but the alpha key at 0.5, hence alpha 0. In
// linear space the colours are encoded after blending; alpha stays 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEvaluateTest,
    ::testing::Values(EvalCase{"BeforeTheFirstKey", M::Blend, S::Gamma, 0.0f, {1, 0, 0, 1}},
                      EvalCase{"BetweenKeys", M::Blend, S::Gamma, 0.4f, {0.5f, 0.5f, 0, 0.2f}},
                      EvalCase{"OnAKey", M::Blend, S::Gamma, 0.6f, {0, 1, 0, 0}},
                      EvalCase{"AfterTheLastAlphaKey", M::Blend, S::Gamma, 0.8f, {0, 0.5f, 0.5f, 0}},
                      EvalCase{"BelowZeroClamps", M::Blend, S::Gamma, -3.0f, {1, 0, 0, 1}},
                      EvalCase{"AboveOneClamps", M::Blend, S::Gamma, 7.0f, {0, 0, 1, 0}},
                      EvalCase{"FixedTakesTheNextKey", M::Fixed, S::Gamma, 0.4f, {0, 1, 0, 0}},
                      EvalCase{"FixedOnAKeyIsThatKey", M::Fixed, S::Gamma, 0.2f, {1, 0, 0, 0}},
                      EvalCase{"FixedAtZero", M::Fixed, S::Gamma, 0.0f, {1, 0, 0, 1}},
                      EvalCase{"LinearSpaceBlendsLight", M::Blend, S::Linear, 0.4f, {HalfEncoded, HalfEncoded, 0, 0.2f}},
                      EvalCase{"LinearSpaceKeepsKeys", M::Blend, S::Linear, 0.6f, {0, 1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientTest, WithoutKeysIsOpaqueWhiteAndANewOneToo) {
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // Setting empty lists must give the same result as a gradient that never had keys.
    g.SetKeys({}, {});
    EXPECT_EQ(g.Evaluate(0.3f), Color::White());
    // NaN compares false with any key time, so a lookup cannot place it; without keys the answer
    // is still white.
    EXPECT_EQ(g.Evaluate(std::nanf("")), Color::White());
}

TEST(GradientTest, ContentAuthorsKeysModeAndColourSpace) {
    const auto json = nlohmann::json::parse(R"({"gradient": {
        "colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#0000FF", "time": 1}],
        "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed", "colorSpace": "Linear"}})");
    // Exposes the gradient as a named field, the way a content object does, so the reader reaches
    // it through the same visitor calls.
    struct Holder {
        Gradient gradient;
        void Reflect(engine::FieldVisitor& v) { v.Field("gradient", gradient); }
    } holder;
    engine::JsonFieldReader reader(json, "data/test.json", "Test", nullptr);
    reader.Read([&holder](engine::FieldVisitor& v) { holder.Reflect(v); });
    ASSERT_EQ(holder.gradient.colorKeys.size(), 2u);
    EXPECT_EQ(holder.gradient.colorKeys[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(holder.gradient.mode, engine::GradientMode::Fixed);
    EXPECT_EQ(holder.gradient.colorSpace, engine::ColorSpace::Linear);
    // Fixed mode at 0.5 steps to the next colour key, blue at time 1. The single alpha key at time
    // 0 lies before that and its 0.5 is held.
    const Color fixed = holder.gradient.Evaluate(0.5f);
    EXPECT_NEAR(fixed.r, 0.0f, 1e-6f);
    EXPECT_NEAR(fixed.b, 1.0f, 1e-6f);
    EXPECT_EQ(fixed.a, 0.5f);

    // Each text breaks one rule: an unknown mode name, a time above 1, an alpha below 0. The
    // second string is the field the message must mention.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"gradient": {"mode": "Smooth"}})", "mode"},
        {R"({"gradient": {"colorKeys": [{"color": "#FF0000", "time": 1.5}]}})", "time"},
        {R"({"gradient": {"alphaKeys": [{"alpha": -0.1, "time": 0}]}})", "alpha"},
    };
    for (const auto& [text, field] : bad) {
        const auto json = nlohmann::json::parse(text);
        engine::JsonFieldReader badReader(json, "data/test.json", "Test", nullptr);
        try {
            // The holder is reused from above; that is fine here because only the exception is
            // looked at, not what was stored.
            badReader.Read([&holder](engine::FieldVisitor& v) { holder.Reflect(v); });
            // Reached only if the read did not throw. A plain throw check would not do, as the
            // message has to be examined too.
            ADD_FAILURE() << text << " must be refused";
        } catch (const engine::ContentError& e) {
            // The author of the content needs both parts to find the mistake: the file and the
            // field.
            EXPECT_NE(std::string(e.what()).find("data/test.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine_test
