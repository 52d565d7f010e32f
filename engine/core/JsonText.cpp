#include "engine/core/JsonText.h"

#include <algorithm>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

using nlohmann::json;

namespace {

// Builds the document through nlohmann's own DOM builder (the parser itself keeps no recursion)
// while tracking where it is, so that a failure can name the member it happened in.
class TrackingSax {
public:
    TrackingSax(json& result, const std::string& text, std::string displayPath)
        : dom_(result, true), text_(text), file_(std::move(displayPath)) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const std::string& s) { return Value() && dom_.number_float(v, s); }
    bool string(std::string& v) { return Value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(std::string& k) {
        levels_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() {
        levels_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            // A number too large for a double: the member it belongs to is the one being read.
            throw ContentError(file_ + ": " + LineAndColumn(position) + ", " + Where(true) + "number " + Shortened(token) +
                               " is out of range");
        }
        throw ContentError(file_ + ": malformed JSON (" + ShortenedParserMessage(e.what()) + ")");
    }

    // nlohmann quotes the whole token it stopped at: an unterminated string quotes the rest of the file.
    static std::string ShortenedParserMessage(std::string text) {
        const std::string marker = "; last read: '";
        const std::size_t at = text.find(marker);
        if (at != std::string::npos && text.size() - at - marker.size() > JsonText::ExcerptLength)
            text = text.substr(0, at + marker.size() + JsonText::ExcerptLength) + "...'";
        return text.size() > 4 * JsonText::ExcerptLength ? text.substr(0, 4 * JsonText::ExcerptLength) + "..." : text;
    }

private:
    struct Level {
        bool array;
        std::size_t count = 0;
        std::string key;
    };

    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
        return true;
    }

    bool Open(bool array) {
        Value();
        if (static_cast<int>(levels_.size()) >= JsonText::MaxDepth)
            throw ContentError(file_ + ": " + Where(false) + "lists and objects nested deeper than " +
                               std::to_string(JsonText::MaxDepth) + " levels");
        levels_.push_back({array, 0, {}});
        return true;
    }

    static std::string Shortened(const std::string& token) {
        return token.size() > JsonText::ExcerptLength ? token.substr(0, JsonText::ExcerptLength) + "..." : token;
    }

    std::string LineAndColumn(std::size_t position) const {
        position = std::min(position, text_.size());
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < position; ++i)
            if (text_[i] == '\n') ++line, lineStart = i + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart);
    }

    // "field \"a.b[2]\": "; `pending` names the element about to be read rather than the last one.
    std::string Where(bool pending) const {
        std::string path;
        for (const Level& l : levels_) {
            if (l.array) {
                const std::size_t index = pending && &l == &levels_.back() ? l.count : (l.count == 0 ? 0 : l.count - 1);
                path += "[" + std::to_string(index) + "]";
            } else if (!l.key.empty()) {
                if (!path.empty()) path += '.';
                path += l.key;
            }
        }
        if (path.empty()) return {};
        // A deep or long path keeps its start, which names the field.
        if (path.size() > JsonText::ExcerptLength) path = path.substr(0, JsonText::ExcerptLength) + "...";
        return "field \"" + path + "\": ";
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const std::string& text_;
    std::string file_;
    std::vector<Level> levels_;
};

// Writes `value` until `out` reaches `budget` characters; containers below `depth` 0 are elided.
void Write(const json& value, std::string& out, std::size_t budget, int depth) {
    if (out.size() >= budget) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        if (value.empty()) {
            out += array ? "[]" : "{}";
            return;
        }
        if (depth <= 0) {
            out += array ? "[...]" : "{...}";
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() >= budget) return;
            if (!first) out += ", ";
            first = false;
            if (!array) out += json(it.key().size() > budget ? it.key().substr(0, budget) : it.key()).dump() + ": ";
            Write(*it, out, budget, depth - 1);
        }
        out += array ? ']' : '}';
        return;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // Long strings are cut before they are escaped, so a huge one costs no more than a short one.
        out += json(s.size() > budget ? s.substr(0, budget) : s).dump();
        return;
    }
    out += value.dump();
}

}  // namespace

json JsonText::Parse(const std::string& text, const std::string& displayPath) {
    json result;
    TrackingSax sax(result, text, displayPath);
    try {
        json::sax_parse(text, &sax);
    } catch (const json::exception& e) {
        // Errors the parser raises outside its error callback (such as invalid UTF-8 in a string).
        throw ContentError(displayPath + ": malformed JSON (" + TrackingSax::ShortenedParserMessage(e.what()) + ")");
    }
    return result;
}

std::string JsonText::Excerpt(const json& value, std::size_t maxLength) {
    std::string out;
    Write(value, out, maxLength + 1, 4);
    if (out.size() <= maxLength) return out;
    // Never cut inside a UTF-8 sequence.
    while (maxLength > 0 && (static_cast<unsigned char>(out[maxLength]) & 0xC0) == 0x80) --maxLength;
    out.resize(maxLength);
    return out + "...";
}

std::string JsonText::Quote(const std::string& text, std::size_t maxLength) {
    return Excerpt(json(text.size() > maxLength ? text.substr(0, maxLength + 1) : text), maxLength);
}

}  // namespace engine
