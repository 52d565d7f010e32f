/*
 * Converts float and double to and from text by way of the C library's snprintf, strtof and
 * strtod. Writing goes through Write, which handles sign, NaN, infinity and zero itself, gets the
 * shortest digits and exponent from ShortestDigits, and lets Fixed, Scientific or General lay them
 * out. Reading goes through Read, which first finds where the number ends by from_chars rules and
 * only then lets the C library parse that piece. The public overloads at the end just pick the
 * type and the style.
 */
#include "engine/core/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace engine::charconv {

namespace {

// The shortest decimal digits that read back as `value` (finite, > 0), and the exponent of the
// first of them: value ~ d.ddd x 10^exponent.
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
    char text[64];
    // Tries 1, 2, 3... significant digits until the text reads back as the same value: 0.1 stops
    // at the first try with "1e-01". max_digits10 (9 for float, 17 for double) is always enough,
    // so the last try succeeds.
    for (int precision = 1; precision <= std::numeric_limits<F>::max_digits10; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        F back;
        if constexpr (std::is_same_v<F, float>) back = std::strtof(text, nullptr);
        else back = std::strtod(text, nullptr);
        if (back == value) break;
    }
    // Splits the text into its parts: "1.25e+02" gives the digits "125" and the exponent 2.
    const std::string s(text);
    const std::size_t e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits += s[i];
    exponent = std::atoi(s.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Writes at least two exponent digits, as printf does: digits "125" with exponent 2 become
// "1.25e+02".
std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
}

// `magnitude` is the value the digits stand for: a whole number is written exactly, as the
// standard does, not as its shortest digits padded with zeros.
std::string Fixed(const std::string& digits, int exponent, double magnitude) {
    // Below one, zeros fill the gap after the point: digit "5" with exponent -3 gives "0." + "00"
    // + "5" = "0.005".
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        // Room enough for the largest double, which has 309 digits before the point.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    // The point goes after exponent + 1 digits: "125" with exponent 0 gives "1.25".
    return digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// printf's %g choice of style at its default precision (6), with the shortest digits.
std::string General(const std::string& digits, int exponent, double magnitude) {
    // So 0.0001 and 123456 are written fixed, while 0.00001 becomes "1e-05" and 1000000 becomes
    // "1e+06".
    if (exponent < -4 || exponent >= 6) return Scientific(digits, exponent);
    return Fixed(digits, exponent, magnitude);
}

enum class Style { Plain, Fixed, Scientific, General };

template <class F>
std::to_chars_result Write(char* first, char* last, F value, Style style) {
    std::string out;
    // signbit rather than `< 0`, so that -0.0 keeps its sign; from here on only the magnitude is
    // used.
    if (std::signbit(value)) out = "-";
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += style == Style::Scientific ? "0e+00" : "0";
    } else {
        std::string digits;
        int exponent = 0;
        const F magnitude = std::fabs(value);
        ShortestDigits(magnitude, digits, exponent);
        switch (style) {
            case Style::Fixed: out += Fixed(digits, exponent, magnitude); break;
            case Style::Scientific: out += Scientific(digits, exponent); break;
            case Style::General: out += General(digits, exponent, magnitude); break;
            case Style::Plain: {
                // The shorter of the two; fixed on a tie.
                const std::string fixed = Fixed(digits, exponent, magnitude);
                const std::string scientific = Scientific(digits, exponent);
                // 10000 stays fixed, since "1e+04" is just as long; 100000 becomes "1e+05", five
                // characters against six.
                out += scientific.size() < fixed.size() ? scientific : fixed;
                break;
            }
        }
    }
    // Checked before the first character is copied, so a buffer that is too small is left
    // untouched. No terminating zero is written.
    if (out.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    for (char c : out) *first++ = c;
    return {first, std::errc()};
}

Style StyleOf(std::chars_format format) {
    // chars_format::general has the bits of both fixed and scientific, so the format is compared
    // whole, not bit by bit.
    if (format == std::chars_format::fixed) return Style::Fixed;
    if (format == std::chars_format::scientific) return Style::Scientific;
    return Style::General;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, ignoring case.
bool StartsWith(const char* p, const char* last, const char* word) {
    // `word` must be lower case, because only the text's side is lowered.
    for (; *word != '\0'; ++p, ++word)
        if (p == last || Lower(*p) != *word) return false;
    return true;
}

template <class F>
std::from_chars_result Read(const char* first, const char* last, F& value, std::chars_format format) {
    if (format == std::chars_format::hex) return {first, std::errc::invalid_argument};
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = nullptr;
    if (StartsWith(p, last, "inf")) {
        // The longer word is tried as well, so "infinity" is consumed whole, while "info" ends
        // after "inf".
        end = StartsWith(p, last, "infinity") ? p + 8 : p + 3;
    } else if (StartsWith(p, last, "nan")) {
        end = p + 3;
        // "nan(chars)": the parenthesised part belongs to it only when it is closed.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        const char* q = p;
        bool anyDigit = false;
        while (q != last && IsDigit(*q)) ++q, anyDigit = true;
        if (q != last && *q == '.') {
            ++q;
            while (q != last && IsDigit(*q)) ++q, anyDigit = true;
        }
        // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
        if (!anyDigit) return {first, std::errc::invalid_argument};
        const bool scientific = (format & std::chars_format::scientific) == std::chars_format::scientific;
        const bool fixed = (format & std::chars_format::fixed) == std::chars_format::fixed;
        bool hasExponent = false;
        // The exponent is consumed only if a digit follows: "1e+" reads as 1 and ends at the 'e'.
        // With the fixed format "1e5" also ends there.
        if (scientific && q != last && (*q == 'e' || *q == 'E')) {
            const char* r = q + 1;
            if (r != last && (*r == '+' || *r == '-')) ++r;
            if (r != last && IsDigit(*r)) {
                while (r != last && IsDigit(*r)) ++r;
                q = r;
                hasExponent = true;
            }
        }
        // Scientific without fixed requires the exponent.
        if (scientific && !fixed && !hasExponent) return {first, std::errc::invalid_argument};
        end = q;
    }
    // The copy gives strtod a terminated string holding just the checked piece. It would otherwise
    // read on by its own rules, taking "0x10" as hex where this reads 0 and stops at the 'x'.
    const std::string text(first, end);
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    F parsed;
    if constexpr (std::is_same_v<F, float>) parsed = std::strtof(text.c_str(), nullptr);
    else parsed = std::strtod(text.c_str(), nullptr);
    // strtod flags subnormal results too; only overflow and underflow to zero are out of range.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {end, std::errc::result_out_of_range};
    // The only write to `value`, so it keeps its old content on each error return.
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) { return Write(first, last, value, Style::Plain); }
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return Write(first, last, value, StyleOf(format));
}
// Not passed on to the double version: 0.1f reads back as a float from "0.1", but widened to
// double it would need "0.10000000149011612".
std::to_chars_result ToChars(char* first, char* last, float value) { return Write(first, last, value, Style::Plain); }
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return Write(first, last, value, StyleOf(format));
}
std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return Read(first, last, value, format);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return Read(first, last, value, format);
}

}  // namespace engine::charconv
