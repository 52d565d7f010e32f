/*
 * Turns the text of a voxel model into a VoxelVolume in one pass, line by line. Load fetches the
 * text and a display name for messages, and Parse hands both to a Parser made for that one run.
 * Run cuts comments, splits each line into tokens and sends it to the handler its first token
 * selects. The size must come first because it creates the volume that layers and rows are checked
 * against and written into. A problem ends the parse by throwing, so no partial volume gets out.
 */
#include "Voltrik/Locations/Voxel/VoxelModelReader.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"

namespace Voltrik::Locations {

namespace {

// Splitting on whitespace also drops the carriage return of a Windows line ending.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

std::optional<int> WholeNumber(const std::string& token) {
    int value = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    // The whole token must be consumed, so "12x" is refused, as is a number too large for int. A
    // minus sign does parse, which is why callers test the lower bound too.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

class Parser {
public:
    Parser(const std::string& text, const std::string& fileName) : text_(text), file_(fileName) {}

    VoxelVolume Run() {
        std::istringstream in(text_);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            if (const std::size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
            const std::vector<std::string> tokens = Tokens(raw);
            if (tokens.empty()) continue;
            // Keywords are matched first, so a line whose first token is size, color or layer is
            // never read as a row.
            if (tokens[0] == "size") Size(tokens);
            else if (tokens[0] == "color") Alias(tokens);
            else if (tokens[0] == "layer") Layer(tokens);
            else Row(tokens);
        }
        if (!haveSize_) Fail("no \"size X Y Z\" statement: a model starts with one, e.g. \"size 10 10 10\"");
        // No further layer statement follows the last layer, so its row count is checked here.
        EndLayer();
        return std::move(volume_);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { FailAt(line_ == 0 ? 1 : line_, reason); }
    [[noreturn]] void FailAt(int line, const std::string& reason) const {
        throw engine::ContentError(file_ + ":" + std::to_string(line) + ": " + reason);
    }

    void NeedSize(const char* what) const {
        if (!haveSize_)
            Fail(std::string(what) + " before the size: the first statement of a model is \"size X Y Z\"");
    }

    void Size(const std::vector<std::string>& t) {
        if (haveSize_) Fail("a second \"size\" statement: a model has one size");
        if (t.size() != 4) Fail("\"size\" takes three whole numbers, the voxels along x, y and z");
        glm::ivec3 s{0};
        for (int i = 0; i < 3; ++i) {
            const std::optional<int> n = WholeNumber(t[static_cast<std::size_t>(i) + 1]);
            if (!n || *n < 1 || *n > VoxelModelReader::MaxSize)
                Fail("size \"" + t[static_cast<std::size_t>(i) + 1] + "\" must be a whole number from 1 to " +
                     std::to_string(VoxelModelReader::MaxSize));
            s[i] = *n;
        }
        volume_ = VoxelVolume(s);
        haveSize_ = true;
    }

    void Alias(const std::vector<std::string>& t) {
        NeedSize("\"color\"");
        if (t.size() != 3) Fail("\"color\" takes a one-character alias and a palette index, e.g. \"color g 12\"");
        const std::string& name = t[1];
        // Digits and '.' already have a meaning as cells, and '#' never gets here because Run has
        // cut the comment off.
        if (name.size() != 1 || name == "." || std::isdigit(static_cast<unsigned char>(name[0])))
            Fail("alias \"" + name + "\" must be one character other than '.', '#' and the digits");
        const std::optional<int> index = WholeNumber(t[2]);
        if (!index || *index < 1 || *index > 255)
            Fail("palette index \"" + t[2] + "\" of alias '" + name + "' must be from 1 to 255");
        const auto c = static_cast<unsigned char>(name[0]);
        // Zero marks an unused slot, which works because a valid index is at least 1.
        if (aliases_[c] != 0) Fail("alias '" + name + "' is already defined");
        aliases_[c] = *index;
    }

    void Layer(const std::vector<std::string>& t) {
        NeedSize("\"layer\"");
        if (t.size() != 2) Fail("\"layer\" takes the layer's height y, e.g. \"layer 0\"");
        const std::optional<int> y = WholeNumber(t[1]);
        if (!y || *y < 0 || *y >= volume_.size().y)
            Fail("layer \"" + t[1] + "\" must be a whole number from 0 to " + std::to_string(volume_.size().y - 1));
        // layer_ starts at -1, so the first layer may have any height in range; skipped heights
        // stay empty.
        if (*y <= layer_)
            Fail("layer " + std::to_string(*y) + " comes after layer " + std::to_string(layer_) +
                 ": layers are listed from the bottom up, each once");
        // Close the previous layer while layer_, rows_ and layerLine_ still describe it.
        EndLayer();
        layer_ = *y;
        layerLine_ = line_;
        rows_ = 0;
    }

    void EndLayer() const {
        // With no layer open there is nothing to check, so a model that gives only a size is valid
        // and empty.
        if (layer_ < 0 || rows_ == volume_.size().z) return;
        FailAt(layerLine_, "layer " + std::to_string(layer_) + " has " + std::to_string(rows_) + " rows, the model is " +
                               std::to_string(volume_.size().z) + " deep");
    }

    void Row(const std::vector<std::string>& t) {
        NeedSize("a row");
        if (layer_ < 0) Fail("a row outside a layer: start the layer with \"layer 0\"");
        const glm::ivec3 size = volume_.size();
        if (rows_ >= size.z)
            Fail("layer " + std::to_string(layer_) + " has more than " + std::to_string(size.z) + " rows");
        std::vector<std::string> cells;
        // A lone token is cut into characters, so in a model one voxel wide "12" counts as two
        // cells and is refused.
        if (t.size() == 1) {
            for (char c : t[0]) cells.emplace_back(1, c);
        } else {
            cells = t;
        }
        if (static_cast<int>(cells.size()) != size.x)
            Fail("row has " + std::to_string(cells.size()) + " cells, the model is " + std::to_string(size.x) +
                 " wide (indices above 9 need blanks between the cells)");
        // With a depth of 10, row 0 goes to z = 9 and row 9 to z = 0; the row limit above keeps z
        // from going negative.
        const int z = size.z - 1 - rows_;
        for (int x = 0; x < size.x; ++x)
            volume_.Set({x, layer_, z}, static_cast<std::uint8_t>(Cell(cells[static_cast<std::size_t>(x)], x)));
        ++rows_;
    }

    int Cell(const std::string& token, int x) const {
        if (token == ".") return 0;
        if (token.size() == 1 && !std::isdigit(static_cast<unsigned char>(token[0]))) {
            // The unsigned cast keeps characters above 127 from becoming negative array indices.
            const int index = aliases_[static_cast<unsigned char>(token[0])];
            if (index == 0) Fail("cell " + std::to_string(x + 1) + ": '" + token + "' is not a defined alias (\"color " + token + " <index>\")");
            return index;
        }
        const std::optional<int> n = WholeNumber(token);
        if (!n) Fail("cell " + std::to_string(x + 1) + ": \"" + token + "\" is not '.', an alias or a palette index");
        if (*n < 0 || *n > 255)
            Fail("cell " + std::to_string(x + 1) + ": palette index " + token + " is outside 0 to 255");
        return *n;
    }

    // Held by reference: the caller's text must outlive the parser.
    const std::string& text_;
    std::string file_;
    int line_ = 0;
    bool haveSize_ = false;
    VoxelVolume volume_;
    std::array<int, 256> aliases_{};
    int layer_ = -1;
    int layerLine_ = 0;
    int rows_ = 0;
};

}  // namespace

VoxelVolume VoxelModelReader::Parse(const std::string& text, const std::string& fileName) {
    return Parser(text, fileName).Run();
}

VoxelVolume VoxelModelReader::Load(const std::string& path) {
    const std::string text = engine::Content::ReadText(path);
    return Parse(text, engine::Content::DisplayPath(path));
}

}  // namespace Voltrik::Locations
