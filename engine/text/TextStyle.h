#pragma once
// TextStyle: everything besides the string itself that decides how a text is laid out and drawn.
#include <string>

#include "engine/core/Color.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextAlignment.h"

namespace engine {

struct TextStyle {
    // A family name ("DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif") or a font file name
    // ("MyFont.ttf") looked up in FontLibrary's search directories.
    std::string family = "DejaVu Sans";
    FontStyle fontStyle = FontStyle::Normal;
    // The em size in pixels. Sizes below 1 draw nothing.
    int size = 14;
    // Letters take this colour; colour emoji keep their own colours and take only its alpha.
    Color color = Color::White();
    // Lines longer than this many pixels wrap at spaces (a word wider than a whole line is cut
    // between characters). 0 or less: lines break only at '\n'.
    float maxWidth = 0.0f;
    TextAlignment alignment = TextAlignment::Left;
    // Multiplies the font's line advance; 1 is the font's own spacing.
    float lineSpacing = 1.0f;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
