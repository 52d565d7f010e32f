#pragma once
// TextRasterizer: lays out and draws UTF-8 text into plain RGBA pixels. Main thread only.
//
// Letters come from the style's face; a character that face lacks, and every emoji (code points
// shown as emoji by default, or followed by U+FE0F), comes from the colour emoji face, scaled to
// the line height. The variation selectors U+FE0E and U+FE0F pick the face and are not drawn.
// A character neither face has is drawn as the text face's missing-glyph box. Lines break at
// '\n' and, with a maximum width, at spaces; tabs count as spaces, other control characters
// are dropped. Missing fonts never throw here (see Font).
//
// The block is as wide as its widest line; each line is aligned within that width, so the
// caller places the block in its rectangle with the same alignment.
#include <string>

#include "engine/text/TextImage.h"
#include "engine/text/TextMetrics.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextRasterizer {
public:
    // The layout of `text` without drawing it.
    static TextMetrics Measure(const std::string& text, const TextStyle& style);
    // `text` drawn in `style`: an image of Measure()'s size with those metrics.
    static TextImage Rasterize(const std::string& text, const TextStyle& style);
};

}  // namespace engine
