/*
 * Turns a family, style and size into a shared font, then measures text runs and draws them as
 * RGBA pixels. Get and GetEmoji look in one process-wide cache first, then locate and open a file,
 * and fall back to a box font when nothing opens, so neither returns null. A box font has a null
 * font_, and the constructor, MeasureWidth and RenderRun branch on that to compute metrics and
 * outlines from the pixel size alone. The cache keeps its fonts alive until ForgetAll.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
struct Family {
    const char* name;
    std::array<const char*, 4> files;  // by FontStyle
};

constexpr std::array<Family, 3> Families{{
    {"DejaVu Sans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Sans Mono",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}},
    {"DejaVu Serif", {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
}};

// The emoji font has a single bitmap strike; this is its size in pixels per em.
constexpr int EmojiStrikeSize = 109;

std::map<std::string, std::shared_ptr<Font>>& cache() {
    static std::map<std::string, std::shared_ptr<Font>> c;
    return c;
}

// The extension is compared backwards from the end, lowering only the name's characters, so
// "MyFont.TTF" matches. A bare ".ttf" does not, because the name must be longer than the
// extension.
bool IsFontFileName(const std::string& name) {
    auto endsWith = [&name](const char* ext) {
        const std::string e(ext);
        return name.size() > e.size() && std::equal(e.rbegin(), e.rend(), name.rbegin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

// The files to try for a face, best first: the face itself, its family's regular face, then
// the default family's regular face.
std::vector<std::string> CandidateFiles(const std::string& family, FontStyle style) {
    std::vector<std::string> files;
    auto add = [&files](const std::string& f) {
        // Skips duplicates, so a face that is also a fallback is tried once: regular DejaVu Sans
        // yields one file, while DejaVu Serif with style index 1 yields DejaVuSerif-Bold.ttf,
        // DejaVuSerif.ttf and DejaVuSans.ttf.
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    };
    const auto index = static_cast<std::size_t>(style);
    if (IsFontFileName(family)) {
        // A file name is used as given and the style plays no part in choosing it.
        add(family);
    } else {
        const Family* known = nullptr;
        for (const Family& f : Families)
            if (family == f.name) known = &f;
        if (!known) {
            FontLibrary::WarnOnce("family:" + family, "[Text] Unknown font family \"" + family + "\"; using \"" +
                                                          Font::DefaultFamily +
                                                          "\". Name a known family or a font file (\"MyFont.ttf\").");
            known = &Families[0];
        }
        // A style value outside the table falls back to the regular face; a negative one becomes a
        // huge unsigned index and is caught by the same test.
        add(known->files[index < 4 ? index : 0]);
        add(known->files[0]);
    }
    add(Families[0].files[0]);
    return files;
}
}  // namespace

Font::Font(std::shared_ptr<void> engine, TTF_Font* font, std::string path, int pixelSize)
    : engine_(std::move(engine)), font_(font), path_(std::move(path)), pixelSize_(pixelSize) {
    if (font_) {
        ascent_ = TTF_FontAscent(font_);
        // SDL_ttf's surfaces are TTF_FontHeight rows tall with the baseline at the ascent, which
        // can differ from ascent + |descent| by rounding; the descent is what keeps them equal.
        descent_ = std::max(0, TTF_FontHeight(font_) - ascent_);
        lineSkip_ = TTF_FontLineSkip(font_);
    } else {
        // At pixel size 20 this gives ascent 19, descent 5 and a line skip of 24.
        ascent_ = std::max(1, static_cast<int>(std::lround(pixelSize * 0.93)));
        descent_ = static_cast<int>(std::lround(pixelSize * 0.24));
        lineSkip_ = ascent_ + descent_;
    }
}

Font::~Font() {
    // The destructor body runs before members are destroyed, so the font is closed while engine_
    // is still held. Box fonts have nothing to close.
    if (font_) TTF_CloseFont(font_);
}

std::shared_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
    // The engine is acquired before the font is opened and then handed to the Font, which keeps it
    // for its lifetime; if opening fails, this local reference is released on return.
    std::shared_ptr<void> engine = FontLibrary::AcquireEngine();
    if (!engine) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        FontLibrary::WarnOnce("open:" + path, "[Text] Font file \"" + path + "\" could not be opened (" +
                                                  TTF_GetError() + "); trying the next font.");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(engine), font, path, pixelSize));
}

std::shared_ptr<Font> Font::Boxes(int pixelSize) { return std::shared_ptr<Font>(new Font(nullptr, nullptr, {}, pixelSize)); }

std::shared_ptr<Font> Font::Get(const std::string& family, FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Built after clamping, so sizes 0 and 1 share an entry, as do 1024 and 2000. The newlines
    // keep the three parts from running together.
    const std::string key = family + '\n' + std::to_string(static_cast<int>(style)) + '\n' + std::to_string(pixelSize);
    auto& faces = cache();
    if (auto it = faces.find(key); it != faces.end()) return it->second;

    std::shared_ptr<Font> font;
    std::vector<std::string> missing;
    std::string usedFile;
    for (const std::string& file : CandidateFiles(family, style)) {
        const std::string path = FontLibrary::FindFile(file);
        if (path.empty()) {
            missing.push_back(file);
            continue;
        }
        font = Open(path, pixelSize);
        if (font) {
            usedFile = file;
            break;
        }
    }
    // Reported after the search because the message names the file that was finally used. Files
    // that were found but failed to open are not listed here, since Open has already warned about
    // them.
    for (const std::string& file : missing)
        FontLibrary::WarnMissing(file, font ? "using \"" + usedFile + "\" in its place" : "text is drawn as boxes");
    if (!font) font = Boxes(pixelSize);
    // Box fonts are cached too, so a failed search is not repeated for this key until ForgetAll.
    faces.emplace(key, font);
    return font;
}

std::shared_ptr<Font> Font::GetEmoji() {
    // Cannot collide with a key from Get, since those end in the pixel size.
    const std::string key = "\nemoji";
    auto& faces = cache();
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    std::shared_ptr<Font> font;
    if (const std::string path = FontLibrary::FindFile(EmojiFile); !path.empty()) {
        font = Open(path, EmojiStrikeSize);
    } else {
        FontLibrary::WarnMissing(EmojiFile, "emoji are drawn with the text font");
    }
    if (!font) font = Boxes(EmojiStrikeSize);
    faces.emplace(key, font);
    return font;
}

// Drops only the cache's references: a font still held elsewhere stays usable, and the next Get
// for its key builds a new one.
void Font::ForgetAll() { cache().clear(); }

bool Font::HasGlyph(char32_t codePoint) const {
    return font_ && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

int Font::BoxAdvance(char32_t codePoint) const {
    // At pixel size 20 a space advances 6 and any other code point 12. The minimums keep the pen
    // moving at tiny sizes.
    if (codePoint == U' ') return std::max(1, static_cast<int>(std::lround(pixelSize_ * 0.3)));
    return std::max(2, static_cast<int>(std::lround(pixelSize_ * 0.6)));
}

int Font::MeasureWidth(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    if (font_) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) == 0) return w;
        return 0;
    }
    int width = 0;
    // Sums the same advances RenderRun adds to its pen, so the image is exactly as wide as the
    // boxes need.
    for (char32_t cp : Utf8::Decode(utf8)) width += BoxAdvance(cp);
    return width;
}

TextImage Font::RenderRun(const std::string& utf8) const {
    TextImage image;
    if (utf8.empty()) return image;
    if (font_) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), white);
        SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (rgba) {
            image.width = rgba->w;
            image.height = rgba->h;
            image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
            const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
            SDL_LockSurface(rgba);
            // Copied row by row because the surface pitch may include padding, while image.rgba is
            // tightly packed.
            for (int y = 0; y < image.height; ++y)
                std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            rowBytes, image.rgba.data() + static_cast<std::size_t>(y) * rowBytes);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            return image;
        }
        // A run SDL_ttf cannot draw still takes its place in the line, transparent.
        image.width = MeasureWidth(utf8);
        image.height = Height();
        image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
        return image;
    }

    const std::u32string codePoints = Utf8::Decode(utf8);
    image.width = MeasureWidth(utf8);
    image.height = Height();
    image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    const int stroke = std::max(1, pixelSize_ / 12);
    // Boxes stand on the baseline and are about 0.7 of the pixel size tall: at size 20 with ascent
    // 19, rows 5 to 18, which is 14 rows.
    const int top = std::max(0, ascent_ - static_cast<int>(std::lround(pixelSize_ * 0.7)));
    const int bottom = ascent_ - 1;
    int pen = 0;
    for (char32_t cp : codePoints) {
        const int advance = BoxAdvance(cp);
        if (cp != U' ') {
            // Wider boxes leave one blank column on each side: advance 12 fills pen + 1 to pen +
            // 10. At an advance of 3 or less the box takes the full width, since margins would
            // leave almost nothing.
            const int left = pen + (advance > 3 ? 1 : 0);
            const int right = pen + advance - (advance > 3 ? 2 : 1);
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x) {
                    const bool edge = x < left + stroke || x > right - stroke || y < top + stroke || y > bottom - stroke;
                    // Interior pixels keep the zero fill and stay transparent; the bounds tests
                    // keep writes inside the buffer.
                    if (!edge || x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
                    std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                                           static_cast<std::size_t>(x)) * 4;
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        }
        pen += advance;
    }
    return image;
}

}  // namespace engine
