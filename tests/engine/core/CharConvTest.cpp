// CharConv: the portable floating-point to_chars / from_chars (used where the standard library
// has none) must write the same text and read the same values as the standard ones, which this
// toolchain has.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/CharConv.h"

namespace engine_test {
namespace {

// Runs the portable conversions and the standard ones side by side on the same input and fails
// wherever they differ. For writing, the two helpers turn a value and an optional format into a
// string, so text and failure are compared in one step. For reading, both parsers get the same
// character range, and error code, characters consumed and stored value are compared one by one.
// The last test joins both directions by parsing the text just written. The value and format
// tables are constant, so the tests do not depend on their order.
template <class F>
std::string CharConvTest_Std(F value, const std::chars_format* format) {
    char buffer[512];
    const std::to_chars_result r = format ? std::to_chars(buffer, buffer + sizeof buffer, value, *format)
                                          : std::to_chars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "<error>";
}

// Twin of the standard helper, with the same buffer size and the same error text, so a difference
// in the strings can come only from the conversion itself. A null format picks the overload
// without a format argument, which is a separate call and not a default format.
template <class F>
std::string CharConvTest_Portable(F value, const std::chars_format* format) {
    // Fixed notation is what needs the room: 1.7976931348623157e308 has 309 digits before the
    // point, and 5e-324 has over 320 characters.
    char buffer[512];
    const std::to_chars_result r = format ? engine::charconv::ToChars(buffer, buffer + sizeof buffer, value, *format)
                                          : engine::charconv::ToChars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "<error>";
}

// The values sit at edges: signed zero, the smallest subnormal and the largest finite double, the
// float limits, and powers of ten around which the shorter notation changes. The last one is the
// double that 0.3f widens to, so its double text is long while its float text is short.
const std::vector<double> CharConvTest_Values = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 2.0 / 3.0, 100.0, 1234.5, 1e-5, 1.5e-7, 123456789.0, 1e15, 1e16, 1e20,
    1e21, 3.4028234663852886e38, 1e-38, 1.17549435e-38, 1e-45, 5e-324, 1.7976931348623157e308, 1000.25,
    0.001, 12.0, 120.0, 7e22, 60.0, 144.0, 59.94, 0.30000001192092896};
const std::chars_format CharConvTest_Formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                                  std::chars_format::general};

TEST(CharConvTest, WritesWhatTheStandardWritesForDoublesAndFloats) {
    for (double v : CharConvTest_Values) {
        // With no format the shorter notation wins: 100 is written "100", not "1e+02".
        EXPECT_EQ(CharConvTest_Portable(v, nullptr), CharConvTest_Std(v, nullptr)) << v;
        for (const std::chars_format& f : CharConvTest_Formats)
            EXPECT_EQ(CharConvTest_Portable(v, &f), CharConvTest_Std(v, &f)) << v << " format " << int(f);
        // Narrowing gives a different shortest text, so floats need their own pass. It also moves
        // values: 5e-324 becomes zero and 1e-45 becomes the smallest float subnormal.
        const float single = static_cast<float>(v);
        EXPECT_EQ(CharConvTest_Portable(single, nullptr), CharConvTest_Std(single, nullptr)) << single;
        for (const std::chars_format& f : CharConvTest_Formats)
            EXPECT_EQ(CharConvTest_Portable(single, &f), CharConvTest_Std(single, &f)) << single << " format " << int(f);
    }
    for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(CharConvTest_Portable(v, nullptr), CharConvTest_Std(v, nullptr));
}

TEST(CharConvTest, ReportsABufferTooSmall) {
    // "1234.5" needs six characters and three are offered, so the write must report the error and
    // not cut the text.
    char buffer[3];
    EXPECT_EQ(engine::charconv::ToChars(buffer, buffer + sizeof buffer, 1234.5).ec, std::errc::value_too_large);
}

struct CharConvTest_ReadCase {
    std::string text;
    std::chars_format format;
};

TEST(CharConvTest, ReadsWhatTheStandardReads) {
    const std::chars_format general = std::chars_format::general, fixed = std::chars_format::fixed,
                            scientific = std::chars_format::scientific;
    // Many texts are valid only in part. "1e" reads as 1 and leaves the "e", "0x10" reads as 0 and
    // stops at the "x", and "infinit" reads as "inf". A leading plus or blank is refused.
    // Scientific demands an exponent, so "2.5" fails there, while fixed stops before the exponent
    // of "2.5e3".
    const CharConvTest_ReadCase cases[] = {
        {"1", general},       {"-2.5", general},    {"0.1", general},       {"1e10", general},
        {"1E-3x", general},   {"1e", general},      {"1e+", general},       {".5", general},
        {"5.", general},      {".", general},       {"", general},          {"-", general},
        {" 1", general},      {"+1", general},      {"0x10", general},      {"inf", general},
        {"-Infinity", general}, {"infinit", general}, {"nan", general},     {"nan(abc)", general},
        {"nan(", general},    {"1e400", general},   {"1e-400", general},    {"-1e400", general},
        {"2.5e3", fixed},     {"2.5", scientific},  {"2.5e3", scientific},  {"96.5", fixed},
        {"1e-310", general},  {"3.4e39", general},  {"123abc", general},    {"abc", general}};
    for (const CharConvTest_ReadCase& c : cases) {
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        // The standard leaves the target untouched on failure. Both start at -7, which no case
        // spells, so the later compare also proves that the portable reader stores nothing when it
        // fails.
        double expected = -7.0, actual = -7.0;
        const std::from_chars_result want = std::from_chars(first, last, expected, c.format);
        const std::from_chars_result got = engine::charconv::FromChars(first, last, actual, c.format);
        EXPECT_EQ(got.ec, want.ec) << '"' << c.text << '"';
        EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << c.text << '"';
        // NaN is unequal to itself, so an equality check would fail even when both readers are
        // right.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << c.text;
        else EXPECT_EQ(actual, expected) << '"' << c.text << '"';
        // The float pass is not a repeat: "3.4e39" and "1e-310" fit a double but lie outside the
        // float range.
        float expectedF = -7.0f, actualF = -7.0f;
        const std::from_chars_result wantF = std::from_chars(first, last, expectedF, c.format);
        const std::from_chars_result gotF = engine::charconv::FromChars(first, last, actualF, c.format);
        EXPECT_EQ(gotF.ec, wantF.ec) << "float \"" << c.text << '"';
        EXPECT_EQ(gotF.ptr - first, wantF.ptr - first) << "float \"" << c.text << '"';
        if (std::isnan(expectedF)) EXPECT_TRUE(std::isnan(actualF)) << c.text;
        else EXPECT_EQ(actualF, expectedF) << "float \"" << c.text << '"';
    }
}

TEST(CharConvTest, EveryShortestTextReadsBackToItsValue) {
    float f = 1.0e-6f;
    // Multiplying, not adding, spreads the 2000 samples evenly over the exponents, from 1e-6 up to
    // about 7.8e8.
    for (int i = 0; i < 2000; ++i, f *= 1.0173f) {
        char buffer[64];
        const std::to_chars_result w = engine::charconv::ToChars(buffer, buffer + sizeof buffer, f);
        // No sample is zero, so a read that stores nothing fails the next check.
        float back = 0.0f;
        engine::charconv::FromChars(buffer, w.ptr, back);
        ASSERT_EQ(back, f) << std::string(buffer, w.ptr);
        EXPECT_EQ(std::string(buffer, w.ptr), CharConvTest_Std(f, nullptr));
    }
}

}  // namespace
}  // namespace engine_test
