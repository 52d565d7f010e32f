#pragma once
// LocalConfig: the game's switches, a flat table of named values kept as text. Init() fills the
// table from the text resource "local_config_defaults" (data/config/local_config_defaults.json);
// Get<T> reads a value in typed form, Set<T> writes one and raises OnLocalValueChanged. The table
// lives in memory only: nothing is saved, every run starts again from the defaults. Keys compare
// ordinally (byte for byte, case-sensitive). Main thread only. No authored fields.
//
// Get<T> converts the stored text by T, in this order:
//   std::string               the text itself
//   bool                      "True" / "False" in any letter case, white space around ignored
//   std::int32_t              decimal integer, optional sign, white space around ignored
//   float, double             "." as decimal point, optional sign and exponent, "," thousands
//                             separators in the integer part, "Infinity" / "NaN", white space
//                             around ignored
//   std::int64_t              as std::int32_t
// Bad text throws engine::Format, an integer out of range engine::Overflow; any other T throws
// engine::InvalidOperation. White space means the ASCII blanks: space, \t, \n, \v, \f, \r.
// A key whose value is absent (a JSON null in the defaults) reads as false, 0, or the empty
// string; an unsupported T still throws.
//
// Numbers are written (by Set, and by Init for JSON numbers) in invariant text that Get reads
// back exactly: integers in plain decimal; floating-point values with the fewest digits that read
// back to the same value, in plain notation for magnitudes from 0.0001 up to (not including) 1e15
// ("0.1", "1", "-2.5", "0.0001") and as "d.dddE+XX" outside it ("1E+15", "1E-05", "1.5E-300");
// infinities and NaN as "Infinity", "-Infinity", "NaN".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "Voltrik/Managers/Manager.h"
#include "engine/core/Event.h"

namespace Voltrik::Managers {

class LocalConfig : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.LocalConfig";

    // Raised after every Set, also when the text did not change, with the key that was written.
    // Handlers run synchronously in subscription order; one may call Get, and may call Set again,
    // which raises the event again from inside the first raise.
    engine::Event<const std::string&> OnLocalValueChanged;

    // (Re)loads the table from "local_config_defaults", one JSON object whose members become the
    // keys: a string is kept as it is, a boolean becomes "True" / "False", a number its invariant
    // text, null a key without text. Throws engine::ContentError when the resource is missing, is not valid JSON, is not an
    // object or holds a value of another kind; the earlier table then stays as it was.
    void Init();

    // The value under `name` converted to T (see the table above). Throws engine::KeyNotFound for
    // a key that is not in the table (nothing is added), and engine::InvalidOperation before Init.
    template <class T>
    T Get(const std::string& name) const;

    // Stores the text of `value` under `name` (adding the key if it is new), then raises
    // OnLocalValueChanged(name). T is bool, a text (std::string, const char*, string_view) or a
    // number. Throws engine::InvalidOperation before Init.
    template <class T>
    void Set(const std::string& name, const T& value);

private:
    template <class T>
    static constexpr bool IsCharacter = std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                        std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                        std::is_same_v<T, char32_t>;

    // The stored text, or none for an absent value; throws as Get documents.
    const std::optional<std::string>& Text(const std::string& name) const;
    void Store(const std::string& name, std::string text);

    static bool ParseBool(std::string_view text);
    static std::int32_t ParseInt32(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);
    // The invariant text the table stores for a floating-point value (see above).
    static std::string FloatingText(double value);
    static std::string FloatingText(float value);
    static std::string SignedText(std::int64_t value);
    static std::string UnsignedText(std::uint64_t value);
    [[noreturn]] static void ThrowUnsupported(const std::string& name, std::type_index type);

    // Absent until Init runs.
    std::optional<std::map<std::string, std::optional<std::string>>> config;
};

template <class T>
T LocalConfig::Get(const std::string& name) const {
    const std::optional<std::string>& text = Text(name);
    if constexpr (std::is_same_v<T, std::string>) {
        return text.value_or(std::string());
    } else if constexpr (std::is_same_v<T, bool>) {
        return text && ParseBool(*text);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return text ? ParseInt32(*text) : 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return text ? ParseFloat(*text) : 0.0f;
    } else if constexpr (std::is_same_v<T, double>) {
        return text ? ParseDouble(*text) : 0.0;
    } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>) {
        return text ? static_cast<T>(ParseInt64(*text)) : T{0};
    } else {
        ThrowUnsupported(name, typeid(T));
    }
}

template <class T>
void LocalConfig::Set(const std::string& name, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        Store(name, value ? "True" : "False");
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Store(name, std::string(std::string_view(value)));
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (std::is_same_v<T, float>) {
            Store(name, FloatingText(value));
        } else {
            Store(name, FloatingText(static_cast<double>(value)));
        }
    } else if constexpr (IsCharacter<T>) {
        static_assert(!IsCharacter<T>, "LocalConfig::Set: store a character as a std::string, or cast it to an integer type");
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        Store(name, SignedText(static_cast<std::int64_t>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        Store(name, UnsignedText(static_cast<std::uint64_t>(value)));
    } else {
        static_assert(std::is_same_v<T, bool>, "LocalConfig::Set takes bool, a text or a number");
    }
}

}  // namespace Voltrik::Managers
