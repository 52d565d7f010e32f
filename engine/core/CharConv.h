#pragma once
// Floating-point std::to_chars / std::from_chars under engine names, for standard libraries that
// lack them (the libc++ of Emscripten 3.1.6 has only the integer ones). Where the library has
// them, ToChars and FromChars are exactly the standard calls; elsewhere they run the portable
// versions in engine::charconv, which give the same text and values: the shortest text that
// reads back to the same value (in the format asked for, or the shorter of fixed and scientific),
// and reading as from_chars does (no leading spaces or '+', no hex, "inf"/"nan" accepted,
// result_out_of_range with the value left alone when out of range). Integers use std directly.
#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

namespace charconv {
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
}  // namespace charconv

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define VOLTRIK_STD_FLOAT_CHARCONV 1
#endif

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
    static_assert(std::is_floating_point_v<F>, "integers: call std::to_chars / std::from_chars");
#ifdef VOLTRIK_STD_FLOAT_CHARCONV
    return std::to_chars(first, last, value);
#else
    return charconv::ToChars(first, last, value);
#endif
}

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value, std::chars_format format) {
    static_assert(std::is_floating_point_v<F>, "integers: call std::to_chars / std::from_chars");
#ifdef VOLTRIK_STD_FLOAT_CHARCONV
    return std::to_chars(first, last, value, format);
#else
    return charconv::ToChars(first, last, value, format);
#endif
}

template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value,
                                 std::chars_format format = std::chars_format::general) {
    static_assert(std::is_floating_point_v<F>, "integers: call std::to_chars / std::from_chars");
#ifdef VOLTRIK_STD_FLOAT_CHARCONV
    return std::from_chars(first, last, value, format);
#else
    return charconv::FromChars(first, last, value, format);
#endif
}

}  // namespace engine
