/*
 * Turns shader files into GLSL programs, one for each pass and combination of keywords and
 * constants that is asked for. Find parses a file and caches the result by path; GetVariant
 * reduces a key to what the pass can tell apart and keeps one ShaderVariant for it; StageSource
 * puts together the text of one stage for such a key. Property ids and cached shaders live in
 * function statics shared by the whole program and reached without a lock.
 */
#include "engine/render/Shader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glad/gl.h>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/PathText.h"
#include "engine/render/GpuResource.h"
#include "engine/render/ShaderParser.h"
#include "engine/render/ShaderVariant.h"
#include "engine/render/VertexLayout.h"

namespace engine {

namespace {

// A two-way table: names[id] gives the name and byName the id. Ids follow the order of first use
// and are not reused, so the first name gets 1, the second 2, and an id can be kept for the whole
// run.
struct PropertyIds {
    std::unordered_map<std::string, int> byName;
    std::vector<std::string> names{""};  // id 0 is never handed out
};
PropertyIds& propertyIds() {
    static PropertyIds ids;
    return ids;
}

// Keyed by the file's full path (or, for files that do not exist, the path they were looked for
// at), so that two content roots never share an entry.
std::unordered_map<std::string, std::unique_ptr<Shader>>& shaderCache() {
    static std::unordered_map<std::string, std::unique_ptr<Shader>> cache;
    return cache;
}

// Binary mode hands the bytes over as stored, with no line-ending translation. An empty file
// counts as read and gives empty text.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Shared by every stage of every shader; the block is bound to binding point 0.
constexpr const char* kBuiltins =
    "layout(std140) uniform VoltrikFrame {\n"
    "    mat4 _MatrixV;\n"
    "    mat4 _MatrixP;\n"
    "    mat4 _MatrixVP;\n"
    "    vec4 _WorldSpaceCameraPos;\n"
    "    vec4 _LightDirection;\n"
    "    vec4 _LightColor;\n"
    "    vec4 _AmbientColor;\n"
    "    vec4 _FogColor;\n"
    "    vec4 _FogParams;\n"
    "    vec4 _Time;\n"
    "    vec4 _ScreenParams;\n"
    "};\n"
    "uniform mat4 _ObjectToWorld;\n"
    "uniform mat4 _MatrixMVP;\n"
    "uniform mat3 _NormalMatrix;\n";

}  // namespace

// Constants are mixed in by position, so the same values in another order normally hash
// differently. The cast to 32 bits keeps a negative constant from spreading its sign over the
// upper half, and the last shift folds high bits into the low ones that pick a bucket.
std::size_t ShaderVariantKeyHash::operator()(const ShaderVariantKey& key) const {
    std::uint64_t h = key.keywords * 0x9E3779B97F4A7C15ull;
    for (const int c : key.constants) h = (h ^ static_cast<std::uint32_t>(c)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// Defined here, where ShaderVariant is a complete type, because the passes own their variants
// through unique_ptr.
Shader::~Shader() = default;

int Shader::PropertyToID(const std::string& name) {
    PropertyIds& ids = propertyIds();
    auto it = ids.byName.find(name);
    if (it != ids.byName.end()) return it->second;
    const int id = static_cast<int>(ids.names.size());
    ids.names.push_back(name);
    ids.byName.emplace(name, id);
    return id;
}

// The reference points into a vector that PropertyToID can grow, so copy the name before
// registering another. Id 0, negative ids and ids not yet handed out give the empty string.
const std::string& Shader::PropertyName(int id) {
    const PropertyIds& ids = propertyIds();
    static const std::string unknown;
    return id > 0 && id < static_cast<int>(ids.names.size()) ? ids.names[static_cast<std::size_t>(id)] : unknown;
}

// The caller owns the result, which is not entered in the cache. Errors in the text leave as
// exceptions; Find turns ContentError into a log line and null.
std::unique_ptr<Shader> Shader::Parse(const std::string& name, const std::string& displayPath, const std::string& text) {
    std::unique_ptr<Shader> shader(new Shader());
    shader->name_ = name;
    shader->displayPath_ = displayPath;
    ShaderParser parser(*shader, displayPath);
    parser.Parse(text);
    return shader;
}

// A path that CheckPath rejects returns before the cache is reached, so it is logged at each call.
// The later failures are cached as null: further calls for that file return null without reading
// or logging again, even if the file has been mended since.
Shader* Shader::Find(const std::string& name) {
    const std::string relative = "shaders/" + name + ".shader";
    const std::string display = Content::DisplayPath(relative);
    const std::filesystem::path file = PathFromUtf8(Content::Root()) / PathFromUtf8(relative);
    try {
        Content::CheckPath(relative);
    } catch (const ContentError& e) {
        Log::Error(std::string("[Shader] ") + e.what());
        return nullptr;
    }
    // Normalising works on the text of the path alone, so a key exists even for a file that does
    // not.
    const std::string key = Utf8FromPath(file.lexically_normal());
    auto& cache = shaderCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();

    std::unique_ptr<Shader> shader;
    std::string text;
    std::error_code ec;
    // Some platforms open a folder as a stream without an error, so folders are ruled out before
    // reading. With ec, a failed query reads as false instead of throwing, and ReadFile then
    // settles the matter.
    if (std::filesystem::is_directory(file, ec)) {
        Log::Error("[Shader] " + display + ": is a folder, not the file of shader \"" + name + "\"");
    } else if (!ReadFile(file, text)) {
        Log::Error("[Shader] " + display + ": shader \"" + name + "\" not found");
    } else {
        try {
            shader = Parse(name, display, text);
        } catch (const ContentError& e) {
            Log::Error(std::string("[Shader] ") + e.what());
            shader.reset();
        }
        // Tries each pass with no keywords and no constants, and one failure drops the whole
        // shader. An error that shows up under a keyword alone still waits for that variant;
        // without a context, parsing is the whole test.
        if (shader && GpuResource::ContextReady()) {
            // With a context at hand, a GLSL error shows now rather than at the first draw. The
            // variant has logged it, naming the file, pass and keywords.
            for (int p = 0; shader && p < shader->passCount(); ++p)
                if (!shader->GetVariant(p, 0).Prepare()) shader.reset();
        }
    }
    // Taken before the move empties the pointer. The cache keeps ownership, and the address stays
    // good when the map grows.
    Shader* result = shader.get();
    cache.emplace(key, std::move(shader));
    return result;
}

void Shader::CheckPass(int pass) const {
    if (pass < 0 || pass >= passCount())
        throw ArgumentOutOfRange("[Shader] " + name_ + ": pass " + std::to_string(pass) + " does not exist; the shader has " +
                                 std::to_string(passCount()) + " pass(es)");
}

const std::string& Shader::PassName(int pass) const {
    CheckPass(pass);
    return passes_[static_cast<std::size_t>(pass)].name;
}

int Shader::FindPass(const std::string& passName) const {
    for (std::size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == passName) return static_cast<int>(i);
    return -1;
}

const RenderState& Shader::PassState(int pass) const {
    CheckPass(pass);
    return passes_[static_cast<std::size_t>(pass)].state;
}

// Null for an id this shader does not declare, even when PropertyToID has handed it out for
// another.
const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

int Shader::KeywordIndex(const std::string& keyword) const {
    for (std::size_t i = 0; i < keywords_.size(); ++i)
        if (keywords_[i] == keyword) return static_cast<int>(i);
    return -1;
}

// Bit i stands for keywords_[i], so indexes must stay below 64. Names the shader does not declare
// are dropped. With A, B and C declared, enabling C and A gives 4 | 1 = 5.
std::uint64_t Shader::KeywordMask(const std::vector<std::string>& enabled) const {
    std::uint64_t mask = 0;
    for (const std::string& k : enabled)
        if (const int i = KeywordIndex(k); i >= 0) mask |= std::uint64_t{1} << i;
    return mask;
}

// A whole number inside the declared range becomes a constant; anything else stays Generic and is
// read from the uniform. With a range of 0 to 8, 3.0 gives 3, while 2.5, 9.0 and NaN give Generic.
// The range test must precede the cast, since converting a float that does not fit an int is
// undefined.
int Shader::SpecializedConstant(std::size_t index, float value) const {
    const ShaderSpecialization& s = specializations_.at(index);
    if (!std::isfinite(value) || value != std::trunc(value)) return ShaderVariantKey::Generic;
    if (value < static_cast<float>(s.min) || value > static_cast<float>(s.max)) return ShaderVariantKey::Generic;
    return static_cast<int>(value);
}

// Brings keys that would yield the same program to one form, so they share a variant. Missing
// constants are filled with Generic and surplus ones cut off. If a pass reads the first of two
// specialised values but not the second, {3, 5} and {3, 7} both become {3, Generic}. An index
// beyond the end of reads counts as read.
ShaderVariantKey Shader::Normalized(int pass, const ShaderVariantKey& key) const {
    ShaderVariantKey out{key.keywords, key.constants};
    out.constants.resize(specializations_.size(), ShaderVariantKey::Generic);
    const std::vector<bool>& reads = passes_[static_cast<std::size_t>(pass)].reads;
    for (std::size_t i = 0; i < out.constants.size(); ++i) {
        const int c = out.constants[i];
        if (c != ShaderVariantKey::Generic &&
            (c < specializations_[i].min || c > specializations_[i].max || (i < reads.size() && !reads[i])))
            out.constants[i] = ShaderVariantKey::Generic;
    }
    return out;
}

// The pass index is not checked here, so callers must have a valid one. Stored keys are normalised
// ones; a full-length key that misses may still match after normalising. Each variant sits behind
// a unique_ptr, so the returned reference survives growth of the map.
ShaderVariant& Shader::GetVariant(int pass, const ShaderVariantKey& key) {
    Pass& p = passes_[static_cast<std::size_t>(pass)];
    // The common case: a key as Material builds it, already of full length.
    if (key.constants.size() == specializations_.size())
        if (auto it = p.variants.find(key); it != p.variants.end()) return *it->second;
    ShaderVariantKey normal = Normalized(pass, key);
    auto it = p.variants.find(normal);
    if (it != p.variants.end()) return *it->second;
    auto variant = std::make_unique<ShaderVariant>(*this, pass, normal);
    ShaderVariant& ref = *variant;
    p.variants.emplace(std::move(normal), std::move(variant));
    return ref;
}

ShaderVariant& Shader::GetVariant(int pass, std::uint64_t keywordMask) { return GetVariant(pass, ShaderVariantKey{keywordMask, {}}); }

unsigned int Shader::VariantProgram(int pass, const std::vector<std::string>& enabledKeywords) {
    return VariantProgramFor(pass, ShaderVariantKey{KeywordMask(enabledKeywords), {}});
}

unsigned int Shader::VariantProgramFor(int pass, const ShaderVariantKey& key) {
    CheckPass(pass);
    ShaderVariant& v = GetVariant(pass, key);
    return v.Prepare() ? v.program() : 0u;
}

std::size_t Shader::VariantCount() const {
    std::size_t n = 0;
    for (const Pass& p : passes_) n += p.variants.size();
    return n;
}

// Needs a normalised key, because key.constants is indexed for each specialisation without a
// bounds check. A specialisation with a negative element replaces a whole scalar property; the
// others name one element of an array property.
std::string Shader::Declarations(const ShaderVariantKey& key) const {
    std::string out;
    // A specialised int or float property is a constant in place of its uniform.
    auto constantFor = [&](const ShaderProperty& p) -> const int* {
        for (std::size_t i = 0; i < specializations_.size(); ++i)
            if (specializations_[i].element < 0 && specializations_[i].propertyId == p.id &&
                key.constants[i] != ShaderVariantKey::Generic)
                return &key.constants[i];
        return nullptr;
    };
    for (const ShaderProperty& p : properties_) {
        // The constant takes the uniform's name, so shader code reads both alike, and the uniform
        // must be skipped to avoid declaring the name twice. A Float property _Steps fixed at 4
        // becomes "const float _Steps = 4.0;".
        if (const int* c = constantFor(p)) {
            out += p.type == ShaderPropertyType::Int ? "const int " + p.name + " = " + std::to_string(*c) + ";\n"
                                                     : "const float " + p.name + " = " + std::to_string(*c) + ".0;\n";
            continue;
        }
        switch (p.type) {
            case ShaderPropertyType::Float: out += "uniform float " + p.name + ";\n"; break;
            case ShaderPropertyType::Int: out += "uniform int " + p.name + ";\n"; break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: out += "uniform vec4 " + p.name + ";\n"; break;
            case ShaderPropertyType::Texture:
                out += "uniform sampler2D " + p.name + ";\n";
                out += "uniform vec4 " + p.name + "_TexelSize;\n";
                break;
            case ShaderPropertyType::FloatArray:
                out += "uniform float " + p.name + "[" + std::to_string(p.arraySize) + "];\n";
                break;
            case ShaderPropertyType::VectorArray:
                out += "uniform vec4 " + p.name + "[" + std::to_string(p.arraySize) + "];\n";
                break;
        }
    }
    // The array itself stays declared above, as its other elements may still be read. For element
    // 2 of _Data the macro stands for (3.0) when fixed at 3, else for _Data[2]; the brackets keep
    // a negative value together as one operand.
    for (std::size_t i = 0; i < specializations_.size(); ++i) {
        const ShaderSpecialization& s = specializations_[i];
        if (s.element < 0) continue;
        const int c = key.constants[i];
        out += "#define " + s.name + " " +
               (c != ShaderVariantKey::Generic ? "(" + std::to_string(c) + ".0)"
                                               : PropertyName(s.propertyId) + "[" + std::to_string(s.element) + "]") +
               "\n";
    }
    return out;
}

// Keyword FOG with a specialisation N at 3 reads "keywords FOG, N = 3"; a variant with neither
// gives an empty string. Short constant lists are accepted, so the key need not be normalised.
std::string Shader::DescribeVariant(const ShaderVariantKey& key) const {
    std::string keywords;
    for (std::size_t i = 0; i < keywords_.size(); ++i)
        if (key.keywords & (std::uint64_t{1} << i)) keywords += (keywords.empty() ? "" : " ") + keywords_[i];
    std::string out = keywords.empty() ? std::string() : "keywords " + keywords;
    for (std::size_t i = 0; i < key.constants.size() && i < specializations_.size(); ++i) {
        if (key.constants[i] == ShaderVariantKey::Generic) continue;
        out += (out.empty() ? "" : ", ") + specializations_[i].name + " = " + std::to_string(key.constants[i]);
    }
    return out;
}

std::string Shader::StageSource(int pass, std::uint64_t keywordMask, bool vertexStage, bool glsles) const {
    return StageSource(pass, ShaderVariantKey{keywordMask, {}}, vertexStage, glsles);
}

// The order of the parts matters: GLSL wants #version ahead of other code, the defines must
// precede the #if lines that test them, and the declarations must precede their use. The common
// text goes into both stages, which can tell themselves apart by VERTEX_STAGE and FRAGMENT_STAGE.
std::string Shader::StageSource(int pass, const ShaderVariantKey& variantKey, bool vertexStage, bool glsles) const {
    CheckPass(pass);
    const ShaderVariantKey key = Normalized(pass, variantKey);
    const std::uint64_t keywordMask = key.keywords;
    const Pass& p = passes_[static_cast<std::size_t>(pass)];
    std::string src = glsles ? "#version 300 es\n" : "#version 330 core\n";
    // GLSL ES has no default float precision in fragment shaders; desktop GLSL accepts these lines
    // without effect.
    src += "precision highp float;\nprecision highp int;\n";
    src += vertexStage ? "#define VERTEX_STAGE 1\n" : "#define FRAGMENT_STAGE 1\n";
    for (std::size_t i = 0; i < keywords_.size(); ++i)
        if (keywordMask & (std::uint64_t{1} << i)) src += "#define " + keywords_[i] + " 1\n";
    src += kBuiltins;
    src += Declarations(key);
    if (vertexStage) src += VertexLayout::VertexInputs();
    src += common_;
    src += vertexStage ? p.vertex : p.fragment;
    return src;
}

}  // namespace engine
