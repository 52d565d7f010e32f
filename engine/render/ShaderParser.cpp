/*
 * Reads shader text line by line into a Shader, keeping a current section and a current pass as it
 * goes. Parse sorts each line into GLSL or an engine directive and hands it to Directive, which
 * appends GLSL to the open section or passes the arguments on to a helper. State written before
 * the first pass goes into defaults, which are copied into a pass when it is made. Specialisation
 * entries wait until the whole text is read, and the check on what each pass's code names comes
 * after them because it needs the finished list. Problems end the parse through Fail, which
 * throws.
 */
#include "engine/render/ShaderParser.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <set>
#include <sstream>

#include "engine/core/Exceptions.h"
#include "engine/render/ShaderVariant.h"

namespace engine {

namespace {

const std::set<std::string> kGlslDirectives = {"define", "undef", "if", "ifdef", "ifndef", "else",
                                               "elif", "endif", "error", "extension", "line"};

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Letters, digits and underscores, not starting with a digit. The empty test comes first because
// s[0] is read next.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Whether `code` has `name` as a whole identifier.
bool Names(const std::string& code, const std::string& name) {
    // A match counts only if neither neighbour could belong to the same identifier. Looking for
    // "_Mode" in "_Mode2 + _Mode", the hit at 0 is refused because "2" follows it, and the hit at
    // 9 is accepted because a space precedes it and the text ends there.
    const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !part(code[at - 1])) && (end == code.size() || !part(code[end]))) return true;
    }
    return false;
}

// Splits on runs of whitespace, so blank text gives an empty vector and no token is ever empty.
// Quotes have no meaning here: a quoted name with a space arrives as two tokens, and "#pass" joins
// them again.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Words for error messages, spelled as in a #property line except that arrays show no length.
const char* Describe(ShaderPropertyType t) {
    switch (t) {
        case ShaderPropertyType::Float: return "float";
        case ShaderPropertyType::Int: return "int";
        case ShaderPropertyType::Color: return "color";
        case ShaderPropertyType::Vector: return "vector";
        case ShaderPropertyType::Texture: return "texture";
        case ShaderPropertyType::FloatArray: return "float[]";
        case ShaderPropertyType::VectorArray: return "vector[]";
    }
    return "?";
}

}  // namespace

void ShaderParser::Fail(int line, const std::string& problem) const {
    throw ContentError(displayPath_ + (line > 0 ? ": line " + std::to_string(line) : std::string()) + ": " + problem);
}

// Makes one pass over the text, then runs the checks that need all of it. Line numbers count from
// 1, so they match an editor and can be used directly in #line markers.
void ShaderParser::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline splits at the newline only, so text with Windows line endings leaves a carriage
        // return that would end up in the GLSL and in the last argument.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The search gives npos for a line of blanks, which becomes an empty string. The trimmed
        // copy is used for sorting only; GLSL is stored from raw, with its indentation.
        const std::size_t start = raw.find_first_not_of(" \t");
        const std::string trimmed = start == std::string::npos ? std::string() : raw.substr(start);

        if (!trimmed.empty() && trimmed[0] == '#') {
            std::string body = trimmed.substr(1);
            const std::size_t wordStart = body.find_first_not_of(" \t");
            if (wordStart == std::string::npos) Fail(lineNo, "a lone \"#\"");
            body = body.substr(wordStart);
            // The word ends at the first character that cannot be in an identifier, so "#if(X)"
            // still gives "if". Blanks between "#" and the word were skipped above, so "#  define"
            // works too.
            std::size_t wordEnd = 0;
            while (wordEnd < body.size() && (std::isalnum(static_cast<unsigned char>(body[wordEnd])) || body[wordEnd] == '_'))
                ++wordEnd;
            const std::string word = body.substr(0, wordEnd);
            std::string rest = body.substr(wordEnd);
            const std::vector<std::string> pragma = word == "pragma" ? Tokens(rest) : std::vector<std::string>();
            const bool ours = !pragma.empty() && (pragma[0] == "keywords" || pragma[0] == "specialize");
            if (kGlslDirectives.count(word) || (word == "pragma" && !ours)) {
                // Preprocessor lines belong to the GLSL they sit in.
                if (section_ == Section::None) Fail(lineNo, "#" + word + " outside #common, #vertex or #fragment");
                Directive(lineNo, "", {}, raw);
                continue;
            }
            // Comments are cut from engine directives only, so "#cull off // both sides" has one
            // argument. GLSL lines went off above with their comments intact.
            if (const std::size_t comment = rest.find("//"); comment != std::string::npos) rest.resize(comment);
            Directive(lineNo, word, Tokens(rest), raw);
            continue;
        }
        // Between sections, such as after "#pass" and before its first stage, blank lines and //
        // comments are dropped and anything else is an error.
        if (section_ == Section::None) {
            if (trimmed.empty() || trimmed.rfind("//", 0) == 0) continue;
            Fail(lineNo, "code outside #common, #vertex or #fragment");
        }
        Directive(lineNo, "", {}, raw);
    }

    // A specialisation may be written above the property it refers to, so entries are resolved
    // only now. This must come before the loop below, which walks the finished list.
    for (const PendingSpecialization& p : pending_) Specialization(p);
    // Each pass gets one flag per specialisation, in the same order, so index i means the same
    // entry in both vectors. The common text is searched for every pass, so a name used there sets
    // the flag in all of them.
    for (Shader::Pass& p : shader_.passes_)
        for (const ShaderSpecialization& s : shader_.specializations_)
            p.reads.push_back(Names(shader_.common_, s.name) || Names(p.vertex, s.name) || Names(p.fragment, s.name));
    if (shader_.passes_.empty()) Fail(0, "no pass: a shader needs #vertex and #fragment stages");
    // A pass's stages may come in either order, so a missing one is certain only at the end of the
    // text. Passes are numbered from 0 in the message, with the name added when there is one.
    for (std::size_t i = 0; i < shader_.passes_.size(); ++i) {
        const Shader::Pass& p = shader_.passes_[i];
        const std::string label = "pass " + std::to_string(i) + (p.name.empty() ? "" : " \"" + p.name + "\"");
        if (p.vertex.empty()) Fail(0, label + " has no #vertex stage");
        if (p.fragment.empty()) Fail(0, label + " has no #fragment stage");
    }
}

// Adds one raw line to the common text or to a stage of the newest pass. The key keeps a separate
// expected line for each of these texts, and the pass count is part of it, so a stage of a new
// pass does not continue the count of the one before.
void ShaderParser::Append(std::string& target, const std::string& text, int line) {
    // #line keeps GLSL compiler messages pointing at lines of the file.
    const int key = section_ == Section::Common ? -1 : static_cast<int>(shader_.passes_.size()) * 4 + static_cast<int>(section_);
    auto it = nextLine_.find(key);
    if (it == nextLine_.end() || it->second != line) target += "#line " + std::to_string(line) + "\n";
    target += text;
    target += '\n';
    nextLine_[key] = line + 1;
}

// Once a pass exists, later stage lines land in it, so "#vertex" followed by "#fragment" fills one
// pass. The reference points into a vector and is good only until another pass is added.
Shader::Pass& ShaderParser::CurrentPass(int line) {
    if (!inPass_) {
        // Stages without a #pass line make one unnamed pass.
        shader_.passes_.emplace_back();
        shader_.passes_.back().state = defaults_;
        inPass_ = true;
    }
    (void)line;
    return shader_.passes_.back();
}

// State directives before the first pass change the defaults, later ones only the newest pass.
// With "#cull off" at the top and "#cull back" in the first pass, a second pass starts from off
// again, since it copies the defaults and not its neighbour.
RenderState& ShaderParser::StateTarget() { return inPass_ ? shader_.passes_.back().state : defaults_; }

void ShaderParser::Directive(int line, const std::string& word, const std::vector<std::string>& args,
                             const std::string& raw) {
    // An empty word marks a line of GLSL, kept raw. Using back() is fine for the two stages
    // because their sections are entered only after CurrentPass has made sure a pass exists.
    if (word.empty()) {
        switch (section_) {
            case Section::Common: Append(shader_.common_, raw, line); break;
            case Section::Vertex: Append(shader_.passes_.back().vertex, raw, line); break;
            case Section::Fragment: Append(shader_.passes_.back().fragment, raw, line); break;
            case Section::None: break;
        }
        return;
    }
    if (word == "pass") {
        std::string name;
        // Joins the tokens with single spaces, then removes one pair of outer quotes: "Depth Only"
        // in quotes arrives as two tokens and becomes Depth Only. Without quotes the result is the
        // same.
        for (const std::string& a : args) name += (name.empty() ? "" : " ") + a;
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        shader_.passes_.emplace_back();
        shader_.passes_.back().name = name;
        shader_.passes_.back().state = defaults_;
        inPass_ = true;
        // The new pass has no open stage yet. Leaving the old section open would send the lines
        // that follow into a stage nobody has started in this pass.
        section_ = Section::None;
    } else if (word == "vertex" || word == "fragment") {
        if (!args.empty()) Fail(line, "#" + word + " takes nothing after it");
        CurrentPass(line);
        section_ = word == "vertex" ? Section::Vertex : Section::Fragment;
    } else if (word == "common") {
        if (!shader_.passes_.empty()) Fail(line, "#common belongs before the first pass");
        section_ = Section::Common;
    } else if (word == "pragma" && args.at(0) == "specialize") {
        Specialize(line, args);
    } else if (word == "pragma") {
        // "#pragma keywords A B ..." (other pragmas went to the GLSL above).
        if (args.size() < 2) Fail(line, "#pragma keywords needs at least one keyword");
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (!IsIdentifier(args[i])) Fail(line, "keyword \"" + args[i] + "\" is not a GLSL identifier");
            // A repeated keyword is skipped before the limit is tested, so it neither counts twice
            // nor moves another keyword. Position in this list is the keyword's bit in the 64-bit
            // mask, which is why the order is kept and the number is capped.
            if (std::find(shader_.keywords_.begin(), shader_.keywords_.end(), args[i]) != shader_.keywords_.end()) continue;
            if (shader_.keywords_.size() >= static_cast<std::size_t>(Shader::MaxKeywords))
                Fail(line, "more than " + std::to_string(Shader::MaxKeywords) + " keywords");
            shader_.keywords_.push_back(args[i]);
        }
    } else if (word == "property") {
        Property(line, args);
    } else if (word == "queue") {
        Queue(line, args);
    } else if (word == "blend") {
        Blend(line, args);
    } else if (word == "zwrite") {
        StateTarget().depthWrite = OnOff(line, args, "#zwrite");
    } else if (word == "ztest") {
        // "off" and "always" give the same state: a depth test that every fragment passes.
        static const std::vector<std::pair<const char*, CompareFunction>> names = {
            {"never", CompareFunction::Never},     {"less", CompareFunction::Less},
            {"equal", CompareFunction::Equal},     {"lequal", CompareFunction::LessEqual},
            {"greater", CompareFunction::Greater}, {"notequal", CompareFunction::NotEqual},
            {"gequal", CompareFunction::GreaterEqual}, {"always", CompareFunction::Always},
            {"off", CompareFunction::Always}};
        if (args.size() != 1) Fail(line, "#ztest takes one of never, less, equal, lequal, greater, notequal, gequal, always, off");
        const std::string a = Lower(args[0]);
        auto it = std::find_if(names.begin(), names.end(), [&](const auto& n) { return a == n.first; });
        if (it == names.end()) Fail(line, "#ztest: unknown comparison \"" + args[0] + "\"");
        StateTarget().depthTest = it->second;
    } else if (word == "cull") {
        // A wrong number of arguments leaves the string empty, which matches no mode and falls
        // through to the error.
        const std::string a = args.size() == 1 ? Lower(args[0]) : std::string();
        if (a == "back") StateTarget().cull = CullMode::Back;
        else if (a == "front") StateTarget().cull = CullMode::Front;
        else if (a == "off") StateTarget().cull = CullMode::Off;
        else Fail(line, "#cull takes back, front or off");
    } else if (word == "version") {
        Fail(line, "no #version line: the engine writes the version for the platform");
    } else {
        Fail(line, "unknown directive \"#" + word + "\"");
    }
}

// Handles the type first, with an array length if it has one, then the name, then the default. The
// property is stored only at the end, when all of it has been accepted.
void ShaderParser::Property(int line, const std::vector<std::string>& args) {
    if (args.size() < 2) Fail(line, "#property needs a type and a name, e.g. \"#property color _BaseColor 1 1 1 1\"");
    ShaderProperty p;
    std::string type = Lower(args[0]);
    if (const std::size_t bracket = type.find('['); bracket != std::string::npos) {
        const std::string count = type.substr(bracket + 1);
        if (count.empty() || count.back() != ']') Fail(line, "array type \"" + args[0] + "\": expected float[N] or vector[N]");
        try {
            std::size_t used = 0;
            // For "float[4]" the count text is "4]", so stoi gets "4" and must use one character.
            // "4x" uses one of two and is refused; an empty or huge length makes stoi throw, and
            // the handler turns each case into the same message.
            p.arraySize = std::stoi(count.substr(0, count.size() - 1), &used);
            if (used != count.size() - 1 || p.arraySize <= 0) throw std::invalid_argument("size");
        } catch (const std::exception&) {
            Fail(line, "array type \"" + args[0] + "\": the length must be a positive whole number");
        }
        type.resize(bracket);
        if (type == "float") p.type = ShaderPropertyType::FloatArray;
        else if (type == "vector") p.type = ShaderPropertyType::VectorArray;
        else Fail(line, "array type \"" + args[0] + "\": only float and vector arrays exist");
        // Uniform storage is small on every GPU the game targets; a longer array fails to link at best.
        const int components = p.type == ShaderPropertyType::VectorArray ? 4 : 1;
        // Dividing the limit instead of multiplying the length avoids int overflow for a very
        // large length. It allows 1024 floats, or 1024 / 4 = 256 vectors.
        if (p.arraySize > Shader::MaxArrayComponents / components)
            Fail(line, "array type \"" + args[0] + "\": at most " + std::to_string(Shader::MaxArrayComponents / components) +
                           " elements (" + std::to_string(Shader::MaxArrayComponents) + " floats) fit a shader");
    } else if (type == "float") p.type = ShaderPropertyType::Float;
    else if (type == "int") p.type = ShaderPropertyType::Int;
    else if (type == "color") p.type = ShaderPropertyType::Color;
    else if (type == "vector") p.type = ShaderPropertyType::Vector;
    else if (type == "texture") p.type = ShaderPropertyType::Texture;
    else Fail(line, "unknown property type \"" + args[0] + "\" (float, int, color, vector, texture, float[N], vector[N])");

    p.name = args[1];
    if (!IsIdentifier(p.name)) Fail(line, "property name \"" + p.name + "\" is not a GLSL identifier");
    // The duplicate test below compares these ids, which stand for names throughout the process.
    p.id = Shader::PropertyToID(p.name);
    for (const ShaderProperty& other : shader_.properties_)
        if (other.id == p.id) Fail(line, "property \"" + p.name + "\" is declared twice");

    const std::vector<std::string> values(args.begin() + 2, args.end());
    switch (p.type) {
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Int:
            // The default stays a float even for an int property. 2147483520 is the largest float
            // below 2^31, so anything beyond it would not fit, and a value such as 0.5 fails the
            // comparison with its truncated self.
            if (values.size() > 1) Fail(line, std::string("a ") + Describe(p.type) + " default is one number");
            if (!values.empty()) p.defaultValue.x = Number(line, values[0]);
            // The range test comes first: converting a float beyond int's range is undefined.
            if (p.type == ShaderPropertyType::Int &&
                (std::fabs(p.defaultValue.x) > 2147483520.0f || p.defaultValue.x != std::trunc(p.defaultValue.x)))
                Fail(line, "an int default must be a whole number that fits 32 bits");
            break;
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector:
            if (values.size() > 4) Fail(line, std::string("a ") + Describe(p.type) + " default has at most four numbers");
            // The base is set first, so numbers left out keep it: a color given only 0.5 becomes
            // 0.5 1 1 1, a vector given only 0.5 becomes 0.5 0 0 0.
            p.defaultValue = p.type == ShaderPropertyType::Color ? glm::vec4(1.0f) : glm::vec4(0.0f);
            for (std::size_t i = 0; i < values.size(); ++i) p.defaultValue[static_cast<int>(i)] = Number(line, values[i]);
            break;
        case ShaderPropertyType::Texture: {
            if (values.size() > 1) Fail(line, "a texture default is one of white, black, gray, clear");
            // With no default given this is "white", which matches at once, so the error below can
            // read values[0] knowing there is one.
            const std::string d = values.empty() ? "white" : Lower(values[0]);
            if (d == "white") p.defaultTexture = DefaultTexture::White;
            else if (d == "black") p.defaultTexture = DefaultTexture::Black;
            else if (d == "gray" || d == "grey") p.defaultTexture = DefaultTexture::Gray;
            else if (d == "clear") p.defaultTexture = DefaultTexture::Clear;
            else Fail(line, "texture default \"" + values[0] + "\": expected white, black, gray or clear");
            break;
        }
        case ShaderPropertyType::FloatArray:
        case ShaderPropertyType::VectorArray:
            if (!values.empty()) Fail(line, "arrays start as zeros and take no default");
            break;
    }
    shader_.properties_.push_back(p);
}

void ShaderParser::Specialize(int line, const std::vector<std::string>& args) {
    // "#pragma specialize MIN..MAX entry ...": the entries are checked once every property is known.
    static const char* usage = "#pragma specialize takes a range and entries, e.g. \"#pragma specialize 0..3 _Mode Kind=_Values[0]\"";
    if (args.size() < 3) Fail(line, usage);
    const std::string& range = args[1];
    const std::size_t dots = range.find("..");
    if (dots == std::string::npos) Fail(line, "#pragma specialize: \"" + range + "\" is not a range MIN..MAX");
    int bounds[2] = {0, 0};
    // "0..3" splits at index 1 into "0" and "3". Since the search is for two dots, a negative
    // bound such as "-2..2" splits correctly, while "0...3" leaves ".3", which stoi refuses.
    const std::string parts[2] = {range.substr(0, dots), range.substr(dots + 2)};
    for (int i = 0; i < 2; ++i) {
        try {
            std::size_t used = 0;
            bounds[i] = std::stoi(parts[i], &used);
            if (used != parts[i].size()) throw std::invalid_argument("range");
        } catch (const std::exception&) {
            Fail(line, "#pragma specialize: \"" + range + "\" is not a range of two whole numbers MIN..MAX");
        }
    }
    // Every value of the range may become a variant of its own.
    if (bounds[0] > bounds[1] || bounds[1] - bounds[0] > MaxSpecializedValues - 1)
        Fail(line, "#pragma specialize: the range \"" + range + "\" must run upwards over at most " +
                       std::to_string(MaxSpecializedValues) + " values");
    // All entries of a line share its range, and each keeps the line number so that a later error
    // still points at it.
    for (std::size_t i = 2; i < args.size(); ++i) pending_.push_back({line, args[i], bounds[0], bounds[1]});
}

// Turns "_Mode" or "Kind=_Values[0]" into a checked specialisation. Runs after the text is read,
// and looks only at properties and at entries already accepted, so of two clashing entries the
// later one is reported.
void ShaderParser::Specialization(const PendingSpecialization& entry) {
    ShaderSpecialization s;
    s.min = entry.min;
    s.max = entry.max;
    std::string target = entry.text;
    if (const std::size_t eq = entry.text.find('='); eq != std::string::npos) {
        s.name = entry.text.substr(0, eq);
        target = entry.text.substr(eq + 1);
        const std::size_t open = target.find('[');
        if (open == std::string::npos || target.back() != ']')
            Fail(entry.line, "#pragma specialize: \"" + entry.text + "\": an alias names an array element, ALIAS=_Array[INDEX]");
        // For "_Values[0]" the bracket is at 7 and the length is 10, so the index is the 10 - 7 -
        // 2 = 1 character from 8, and the target is then cut to "_Values". The test above ensures
        // the closing bracket comes after the opening one, so the count cannot go below zero.
        const std::string index = target.substr(open + 1, target.size() - open - 2);
        target.resize(open);
        try {
            std::size_t used = 0;
            s.element = std::stoi(index, &used);
            if (used != index.size() || s.element < 0) throw std::invalid_argument("index");
        } catch (const std::exception&) {
            Fail(entry.line, "#pragma specialize: \"" + entry.text + "\": the index must be a whole number from 0");
        }
        if (!IsIdentifier(s.name)) Fail(entry.line, "#pragma specialize: alias \"" + s.name + "\" is not a GLSL identifier");
    } else {
        s.name = target;
    }
    // This also refuses an array element without an alias: "_Values[0]" alone still has its
    // brackets here.
    if (!IsIdentifier(target)) Fail(entry.line, "#pragma specialize: \"" + target + "\" is not a property name");
    s.propertyId = Shader::PropertyToID(target);
    const ShaderProperty* p = shader_.FindProperty(s.propertyId);
    if (p == nullptr) Fail(entry.line, "#pragma specialize: \"" + target + "\" is not a declared property");
    // An element of -1 means no alias was given, so the property must be a single number. Naming a
    // whole array stops here, which leaves only real indices for the tests below.
    if (s.element < 0 && p->type != ShaderPropertyType::Int && p->type != ShaderPropertyType::Float)
        Fail(entry.line, "#pragma specialize: \"" + target + "\" is a " + Describe(p->type) +
                             "; only int and float properties, or elements of float arrays, are specialised");
    if (s.element >= 0 && p->type != ShaderPropertyType::FloatArray)
        Fail(entry.line, "#pragma specialize: \"" + target + "\" is not a float array");
    if (s.element >= p->arraySize && p->type == ShaderPropertyType::FloatArray)
        Fail(entry.line, "#pragma specialize: \"" + entry.text + "\": the array has " + std::to_string(p->arraySize) + " elements");
    // Both names and targets must be unique: two entries may not share an alias, and one array
    // element may not have two aliases.
    for (const ShaderSpecialization& other : shader_.specializations_) {
        if (other.name == s.name) Fail(entry.line, "#pragma specialize: \"" + s.name + "\" is specialised twice");
        if (other.propertyId == s.propertyId && other.element == s.element)
            Fail(entry.line, "#pragma specialize: \"" + entry.text + "\" is specialised twice");
    }
    // An alias becomes a name the GLSL reads, so it must not be one that already stands for a
    // declared property.
    if (s.element >= 0 && shader_.FindProperty(Shader::PropertyToID(s.name)) != nullptr)
        Fail(entry.line, "#pragma specialize: alias \"" + s.name + "\" is the name of a property");
    if (shader_.specializations_.size() >= static_cast<std::size_t>(Shader::MaxSpecializations))
        Fail(entry.line, "#pragma specialize: more than " + std::to_string(Shader::MaxSpecializations) + " entries");
    shader_.specializations_.push_back(std::move(s));
}

void ShaderParser::Queue(int line, const std::vector<std::string>& args) {
    if (inPass_) Fail(line, "#queue applies to the whole shader; write it before the first pass");
    if (args.size() != 1) Fail(line, "#queue takes a queue name (Background, Geometry, AlphaTest, Transparent, Overlay), optionally +N or -N, or a number");
    const std::string& a = args[0];
    static const std::vector<std::pair<const char*, int>> names = {
        {"background", RenderQueue::Background}, {"geometry", RenderQueue::Geometry},
        {"alphatest", RenderQueue::AlphaTest},   {"transparent", RenderQueue::Transparent},
        {"overlay", RenderQueue::Overlay}};
    // The search starts at 1 so that a leading sign belongs to the number. "Geometry+10" splits at
    // 8 and gives 2000 + 10 = 2010. "-5" is not split, is read as a number, and is then refused
    // for being below 0.
    const std::size_t sign = a.find_first_of("+-", 1);
    const std::string base = Lower(a.substr(0, sign));
    double value = 0;
    auto it = std::find_if(names.begin(), names.end(), [&](const auto& n) { return base == n.first; });
    if (it != names.end()) {
        value = it->second;
        if (sign != std::string::npos) value += Number(line, a.substr(sign));
    } else {
        value = Number(line, a);
    }
    // The whole sum is tested, so "Transparent+2500" fails at 5500 although both parts are fine
    // alone. The range is checked before the cast to int below.
    if (std::floor(value) != value || value < 0 || value > RenderQueue::Max)
        Fail(line, "#queue \"" + a + "\": the queue must be a whole number from 0 to " + std::to_string(RenderQueue::Max));
    shader_.renderQueue_ = static_cast<int>(value);
}

// One argument is a named mode, two are a source and a destination factor. Either form except
// "off" also switches blending on; "off" leaves the factors as they were.
void ShaderParser::Blend(int line, const std::vector<std::string>& args) {
    RenderState& s = StateTarget();
    if (args.size() == 1) {
        const std::string m = Lower(args[0]);
        if (m == "off") {
            s.blend = false;
            return;
        }
        s.blend = true;
        if (m == "alpha") s.srcBlend = BlendFactor::SrcAlpha, s.dstBlend = BlendFactor::OneMinusSrcAlpha;
        else if (m == "premultiplied") s.srcBlend = BlendFactor::One, s.dstBlend = BlendFactor::OneMinusSrcAlpha;
        else if (m == "additive") s.srcBlend = BlendFactor::SrcAlpha, s.dstBlend = BlendFactor::One;
        else if (m == "multiply") s.srcBlend = BlendFactor::DstColor, s.dstBlend = BlendFactor::Zero;
        else Fail(line, "#blend: unknown mode \"" + args[0] + "\" (off, alpha, premultiplied, additive, multiply, or two factors)");
        return;
    }
    if (args.size() != 2) Fail(line, "#blend takes a mode or a source and a destination factor");
    static const std::vector<std::pair<const char*, BlendFactor>> factors = {
        {"zero", BlendFactor::Zero},
        {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor},
        {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha},
        {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor},
        {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha},
        {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha}};
    // Both factors are looked up before the state is touched, so a bad second factor does not
    // leave half a setting behind.
    BlendFactor parsed[2];
    for (int i = 0; i < 2; ++i) {
        const std::string f = Lower(args[static_cast<std::size_t>(i)]);
        auto it = std::find_if(factors.begin(), factors.end(), [&](const auto& n) { return f == n.first; });
        if (it == factors.end()) Fail(line, "#blend: unknown factor \"" + args[static_cast<std::size_t>(i)] + "\"");
        parsed[i] = it->second;
    }
    s.blend = true;
    s.srcBlend = parsed[0];
    s.dstBlend = parsed[1];
}

bool ShaderParser::OnOff(int line, const std::vector<std::string>& args, const char* directive) const {
    const std::string a = args.size() == 1 ? Lower(args[0]) : std::string();
    if (a == "on") return true;
    if (a == "off") return false;
    Fail(line, std::string(directive) + " takes on or off");
}

// The whole token must be used: "1.5f" stops after three of four characters and is refused. Values
// too large for a float make stof throw, which ends at the same error. Fail stands outside the try
// so that the handler cannot swallow its exception.
float ShaderParser::Number(int line, const std::string& token) const {
    try {
        std::size_t used = 0;
        const float v = std::stof(token, &used);
        // stof also reads "nan" and "inf", which no property or queue can hold.
        if (used == token.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    Fail(line, "\"" + token + "\" is not a number");
}

}  // namespace engine
