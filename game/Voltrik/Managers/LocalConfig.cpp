/*
 * Keeps configuration values as text under string keys and converts them to and from booleans and
 * numbers. Init() turns a JSON resource into the table; after that a read goes through Text() and
 * then one of the Parse functions, while a write is turned into text first and goes through
 * Store(), which raises the event. Text() and Store() throw until Init() has succeeded once. The
 * writers and the parsers belong together: FloatingText, SignedText and UnsignedText use the
 * syntax that the Parse functions accept.
 */
#include "Voltrik/Managers/LocalConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/CharConv.h"
#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Exceptions.h"
#include "engine/reflect/TypeRegistry.h"

namespace Voltrik::Managers {

namespace {

constexpr const char* DefaultsResource = "local_config_defaults";

// The blanks the invariant number and boolean parsers skip around a value.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text and lives only as long as that text. Blanks alone
// give an empty view, which the number and boolean parsers all reject.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

[[noreturn]] void ThrowBadNumber() { throw engine::Format("Input string was not in a correct format."); }

// Accepts blanks, one optional sign and then digits only; "1.0", "1,000" and "- 5" are format
// errors. The value is gathered as an unsigned magnitude, because the most negative Int has no
// positive counterpart in Int.
template <class Int>
Int ParseInteger(std::string_view text, const char* typeName) {
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) ThrowBadNumber();
    for (char c : s)
        if (!IsDigit(c)) ThrowBadNumber();

    // The syntax is checked in full first, so "99999999999x" is a format error, not an overflow.
    using Unsigned = std::make_unsigned_t<Int>;
    // For a 32-bit Int the limit is 2147483647, or 2147483648 after a minus sign.
    const Unsigned limit = negative ? static_cast<Unsigned>(std::numeric_limits<Int>::max()) + 1u
                                    : static_cast<Unsigned>(std::numeric_limits<Int>::max());
    Unsigned magnitude = 0;
    for (char c : s) {
        const auto digit = static_cast<Unsigned>(c - '0');
        // Tests before multiplying, so magnitude itself never wraps. With limit 2147483647 and
        // magnitude 214748364, digit 7 gives 2147483640 / 10 = 214748364 and passes; digit 8 gives
        // 214748363 and overflows.
        if (magnitude > (limit - digit) / 10u)
            throw engine::Overflow(std::string("Value was either too large or too small for an ") + typeName + ".");
        magnitude = static_cast<Unsigned>(magnitude * 10u + digit);
    }
    if (!negative) return static_cast<Int>(magnitude);
    // For "-0", magnitude - 1u below would wrap around.
    if (magnitude == 0) return 0;
    // -(m - 1) - 1 stays inside the range even for the most negative value.
    return static_cast<Int>(-static_cast<Int>(magnitude - 1u) - 1);
}

// Works in three stages: the words Infinity and NaN, a scan that checks the syntax and builds a
// normalised copy, and the conversion of that copy. The counts of significant digits and leading
// zeros matter only if the conversion reports a value out of range. Example: " +1,234.50e2 "
// becomes "1234.50e2" and reads as 123450.
template <class F>
F ParseFloating(std::string_view text) {
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The sign is already taken off, so "-Infinity" matches here as well; for NaN the sign is
    // dropped.
    if (EqualsIgnoringCase(s, "Infinity"))
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    if (EqualsIgnoringCase(s, "NaN")) return std::numeric_limits<F>::quiet_NaN();

    // Rebuild the number in the one form std::from_chars reads: [-]digits[.digits][e[-]digits].
    std::string clean;
    clean.reserve(s.size() + 2);
    if (negative) clean += '-';
    std::size_t i = 0;
    std::size_t integerDigits = 0;
    std::size_t significantIntegerDigits = 0;  // after leading zeros
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            // Zeros before the first other digit do not count: "007" has three integer digits but
            // one significant digit.
            if (c != '0' || significantIntegerDigits > 0) ++significantIntegerDigits;
            ++integerDigits;
            clean += c;
        } else if (c == ',' && integerDigits > 0) {
            // A thousands separator: allowed anywhere after the first digit of the integer part.
        } else {
            break;
        }
    }
    // ".5" is written as "0.5"; a text with no digits at all is refused further down.
    if (integerDigits == 0) clean += '0';

    std::size_t fractionDigits = 0;
    std::size_t fractionLeadingZeros = 0;
    bool fractionSignificant = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::string fraction;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            if (s[i] != '0') fractionSignificant = true;
            if (!fractionSignificant) ++fractionLeadingZeros;
            fraction += s[i];
            ++fractionDigits;
        }
        if (!fraction.empty()) clean += '.' + fraction;
    }
    if (integerDigits == 0 && fractionDigits == 0) ThrowBadNumber();

    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            ++i;
        }
        if (i >= s.size() || !IsDigit(s[i])) ThrowBadNumber();
        // Far past every floating-point range; a longer exponent only saturates.
        constexpr long ExponentCap = 100000;
        // Clamping at each digit keeps the new value at 1000009 or less, so a long run of digits
        // cannot overflow the long.
        for (; i < s.size() && IsDigit(s[i]); ++i)
            exponent = std::min(ExponentCap, exponent * 10 + (s[i] - '0'));
        if (exponentNegative) exponent = -exponent;
        clean += 'e' + std::to_string(exponent);
    }
    // Characters left over mean bad syntax, as in "12abc" or "1.5,0".
    if (i != s.size()) ThrowBadNumber();

    F value{};
    const auto [end, ec] = engine::FromChars(clean.data(), clean.data() + clean.size(), value);
    // For "1e400" the magnitude is 400 + 1 - 1 = 400, so the result is infinity; for "0.001e-400"
    // it is -400 - 2 - 1 = -403, so the result is zero. The sign is kept, also on zero.
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small in magnitude: round to infinity or zero, as IEEE arithmetic does.
        // The decimal exponent of the first significant digit tells which of the two it was.
        const long magnitude = significantIntegerDigits > 0
                                   ? exponent + static_cast<long>(significantIntegerDigits) - 1
                                   : exponent - static_cast<long>(fractionLeadingZeros) - 1;
        const F rounded = magnitude >= 0 ? std::numeric_limits<F>::infinity() : F(0);
        return negative ? -rounded : rounded;
    }
    if (ec != std::errc() || end != clean.data() + clean.size()) ThrowBadNumber();
    return value;
}

// Splits the scientific form into its digits and a decimal exponent, then places the point anew.
// 1500 is "1.5e+03", digits "15" and exponent 3, and becomes "1500"; 123.45 is "1.2345e+02" and
// becomes "123.45"; 0.00001 is "1e-05" and becomes "1E-05".
template <class F>
std::string FloatingTextOf(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The shortest digits that read back to the same value, from the scientific form
    // "[-]d[.ddd]e±XX"; then laid out in plain or exponent notation.
    char buffer[64];
    const auto [end, ec] = engine::ToChars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec;  // 64 characters hold any float or double
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    bool negative = false;
    for (char c : scientific.substr(0, e)) {
        if (c == '-') negative = true;
        else if (c != '.') digits += c;
    }
    // atoi takes the sign and leading zeros, so "+03" gives 3 and "-05" gives -5. It needs a
    // terminated string, hence the copy of the view.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 15) {
        if (exponent >= 0) {
            const auto integerLength = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerLength) {
                out += digits + std::string(integerLength - digits.size(), '0');
            } else {
                out += digits.substr(0, integerLength) + "." + digits.substr(integerLength);
            }
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
    return out;
}

// Names of the unsupported value types a caller may plausibly ask for, written the way the rest of
// our messages name types (System.Int16); anything else by its registered or C++ name.
std::string ValueTypeName(std::type_index type) {
    static const std::pair<std::type_index, const char*> names[] = {
        {typeid(char), "System.Char"},
        {typeid(char16_t), "System.Char"},
        {typeid(signed char), "System.SByte"},
        {typeid(unsigned char), "System.Byte"},
        {typeid(short), "System.Int16"},
        {typeid(unsigned short), "System.UInt16"},
        {typeid(unsigned int), "System.UInt32"},
        {typeid(long), sizeof(long) == 8 ? "System.Int64" : "System.Int32"},
        {typeid(unsigned long), sizeof(long) == 8 ? "System.UInt64" : "System.UInt32"},
        {typeid(unsigned long long), "System.UInt64"},
    };
    for (const auto& [t, name] : names)
        if (t == type) return name;
    return engine::TypeRegistry::NameOf(type);
}

// The file the resource was read from, for messages; the same order Content looks in.
std::string DefaultsDisplayPath() {
    const std::string txt = std::string("config/") + DefaultsResource + ".txt";
    const std::string json = std::string("config/") + DefaultsResource + ".json";
    // The .txt is named only when it exists and the .json does not; if both are missing, the
    // message names the .json.
    return engine::Content::DisplayPath(!engine::Content::Exists(json) && engine::Content::Exists(txt) ? txt : json);
}

}  // namespace

void LocalConfig::Init() {
    const std::string text = engine::Content::LoadTextResource(DefaultsResource);
    // Malformed text, numbers beyond a double and runaway nesting are content errors naming the file.
    const nlohmann::json root = engine::JsonText::Parse(text, DefaultsDisplayPath());
    if (!root.is_object())
        throw engine::ContentError(DefaultsDisplayPath() + ": expected one JSON object of configuration values, found " +
                                   root.type_name());

    // Filled apart from config, so that an exception halfway leaves the current table untouched.
    std::map<std::string, std::optional<std::string>> table;
    for (const auto& [key, value] : root.items()) {
        std::optional<std::string> valueText;
        switch (value.type()) {
            // The key is still added below, without text, which lets Text() tell an absent value
            // from an unknown key.
            case nlohmann::json::value_t::null: break;
            case nlohmann::json::value_t::string: valueText = value.get<std::string>(); break;
            case nlohmann::json::value_t::boolean: valueText = value.get<bool>() ? "True" : "False"; break;
            // The JSON library types 5 as unsigned and -5 as signed, so both integer cases are
            // needed; the unsigned one also keeps values above the signed 64-bit range exact.
            case nlohmann::json::value_t::number_integer: valueText = SignedText(value.get<std::int64_t>()); break;
            case nlohmann::json::value_t::number_unsigned: valueText = UnsignedText(value.get<std::uint64_t>()); break;
            case nlohmann::json::value_t::number_float: valueText = FloatingText(value.get<double>()); break;
            default:
                throw engine::ContentError(DefaultsDisplayPath() + ": \"" + key + "\" is " + value.type_name() +
                                           "; a configuration value is a string, a boolean, a number or null");
        }
        table.emplace(key, std::move(valueText));
    }
    // Replaces the whole table, values written by Set included, and raises no OnLocalValueChanged.
    config = std::move(table);
}

// Returns a reference into the table, so a lookup copies no text; do not keep it across Init(),
// which replaces the table. The lookup uses find() and therefore never adds a key.
const std::optional<std::string>& LocalConfig::Text(const std::string& name) const {
    if (!config)
        throw engine::InvalidOperation("[LocalConfig] Get(\"" + name +
                                       "\") before Init(): the table exists once Init() has loaded the defaults");
    const auto it = config->find(name);
    if (it == config->end())
        throw engine::KeyNotFound("The given key '" + name + "' was not present in the dictionary.");
    return it->second;
}

void LocalConfig::Store(const std::string& name, std::string text) {
    if (!config)
        throw engine::InvalidOperation("[LocalConfig] Set(\"" + name +
                                       "\") before Init(): the table exists once Init() has loaded the defaults");
    (*config)[name] = std::move(text);
    // The text is stored before this, so a handler that calls Get sees the new value.
    OnLocalValueChanged.Invoke(name);
}

bool LocalConfig::ParseBool(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    if (EqualsIgnoringCase(s, "True")) return true;
    if (EqualsIgnoringCase(s, "False")) return false;
    throw engine::Format("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

std::int32_t LocalConfig::ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text, "Int32"); }
std::int64_t LocalConfig::ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text, "Int64"); }
float LocalConfig::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
double LocalConfig::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::string LocalConfig::FloatingText(double value) { return FloatingTextOf(value); }
// A separate overload, because a float widened to double would gain digits: 0.1f would be stored
// as "0.10000000149011612" instead of "0.1".
std::string LocalConfig::FloatingText(float value) { return FloatingTextOf(value); }

std::string LocalConfig::SignedText(std::int64_t value) { return std::to_string(value); }
std::string LocalConfig::UnsignedText(std::uint64_t value) { return std::to_string(value); }

// Get calls this after Text(), so for a missing key KeyNotFound comes first, even with an
// unsupported T.
void LocalConfig::ThrowUnsupported(const std::string& name, std::type_index type) {
    throw engine::InvalidOperation("[LocalConfig] Can't get value \"" + name + "\" or convert to " +
                                   ValueTypeName(type));
}

}  // namespace Voltrik::Managers
