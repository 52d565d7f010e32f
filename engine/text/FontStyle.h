#pragma once
// FontStyle: the weight and slant of a font face. Reflectable, so text components can author it.
#include <array>
#include <span>

#include "engine/reflect/EnumEntry.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline std::span<const EnumEntry> EnumEntries(FontStyle) {
    static constexpr std::array<EnumEntry, 4> entries{
        {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}}};
    return entries;
}

}  // namespace engine
