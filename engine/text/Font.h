#pragma once
// Font: one font face at one pixel size, opened on first use and cached for the rest of the run
// (until FontLibrary::SetSearchPaths or FontLibrary::Shutdown forget the cache; a Font still
// held stays usable until released). Main thread only.
//
// A face whose file is missing (or unreadable) still works: it falls back to DejaVu Sans, and
// when that is missing too, it measures and draws every character as a box of a fixed advance.
// IsLoaded() tells which case holds.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/FontStyle.h"
#include "engine/text/TextImage.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    static constexpr const char* DefaultFamily = "DejaVu Sans";
    static constexpr const char* EmojiFile = "NotoColorEmoji.ttf";

    // The face of `family` (a family name or a font file name, see TextStyle::family) in `style`
    // at `pixelSize` (clamped to 1..1024). Never null.
    static std::shared_ptr<Font> Get(const std::string& family, FontStyle style, int pixelSize);
    // The colour emoji face. It is a bitmap face with one size; callers scale what it draws.
    // Never null; IsLoaded() is false when the emoji font is missing.
    static std::shared_ptr<Font> GetEmoji();
    // Drops every cached face (FontLibrary calls this when the search paths change).
    static void ForgetAll();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // True when a font file is open; false when this face draws boxes.
    bool IsLoaded() const { return font_ != nullptr; }
    // The file in use; empty when none is.
    const std::string& Path() const { return path_; }
    int PixelSize() const { return pixelSize_; }
    // Above the baseline, below it (positive), their sum, and the advance from line to line.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return ascent_ + descent_; }
    int LineSkip() const { return lineSkip_; }

    bool HasGlyph(char32_t codePoint) const;
    // The advance width of `utf8` drawn as one run (with kerning and shaping).
    int MeasureWidth(const std::string& utf8) const;
    // `utf8` drawn as one run in white: an image MeasureWidth() wide and Height() tall whose
    // baseline is Ascent() rows from the top. Colour glyphs keep their colours. Empty for "".
    TextImage RenderRun(const std::string& utf8) const;

private:
    Font(std::shared_ptr<void> engine, TTF_Font* font, std::string path, int pixelSize);
    static std::shared_ptr<Font> Open(const std::string& path, int pixelSize);
    static std::shared_ptr<Font> Boxes(int pixelSize);
    int BoxAdvance(char32_t codePoint) const;

    std::shared_ptr<void> engine_;
    TTF_Font* font_ = nullptr;
    std::string path_;
    int pixelSize_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int lineSkip_ = 0;
};

}  // namespace engine
