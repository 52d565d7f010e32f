#pragma once
// TextMetrics: the size and line layout of a text block, in pixels.

namespace engine {

struct TextMetrics {
    // The widest line (trailing spaces of wrapped lines excluded) and the block's height: the
    // first line's full font height plus one line advance per further line. Both 0 for "".
    int width = 0;
    int height = 0;
    // Lines after wrapping; 0 for "", 2 for "\n".
    int lineCount = 0;
    // From the top of the block down to the first line's baseline.
    int baseline = 0;
    // From one line's baseline to the next.
    int lineHeight = 0;
};

}  // namespace engine
