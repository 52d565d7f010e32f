#pragma once
// Shader: a GPU program of one or more passes, read from a text file data/shaders/<name>.shader
// (see data/README.md for the format): GLSL stages per pass, per-pass render state, a render
// queue, declared material properties with defaults, and local keywords. A variant is compiled
// per (pass, set of enabled keywords) the first time something draws with it, and cached.
//
// A shader may also name int and float properties (or elements of float[] properties) that its
// variants are specialised on (#pragma specialize): while a material's value is a whole number in
// the declared range, the material draws with a variant in which that value is a compile-time
// constant, so branches on it fold away. Other values draw with the variant that reads the
// uniform. Materials and property writes see no difference.
//
// Shaders are found by name and live for the whole process; Find hands out the same shader every
// time. A shader parses and answers questions about its passes, properties and keywords without a
// GL context; only drawing needs one.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderState.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class ShaderVariant;

// Render queues: lower draws first. Queues above TransparentThreshold draw back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int TransparentThreshold = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    // The highest queue a shader or material may name.
    static constexpr int Max = 5000;
};

// A value a shader's variants are specialised on (one entry of a #pragma specialize line).
struct ShaderSpecialization {
    // What the GLSL reads: the property's own name, or the alias of an array element.
    std::string name;
    int propertyId = 0;
    int element = -1;  // index into a float[] property, or -1 for an int or float property
    int min = 0, max = 0;
};

// What selects a compiled variant: the enabled keywords and, per specialisation in declaration
// order, the constant compiled in or Generic (the uniform is read).
struct ShaderVariantKey {
    static constexpr int Generic = std::numeric_limits<int>::min();
    std::uint64_t keywords = 0;
    std::vector<int> constants;
    bool operator==(const ShaderVariantKey&) const = default;
};

struct ShaderVariantKeyHash {
    std::size_t operator()(const ShaderVariantKey& key) const;
};

class Shader {
public:
    static constexpr int MaxKeywords = 64;
    static constexpr int MaxSpecializations = 64;
    // Floats one array property may hold (a vector counts four).
    static constexpr int MaxArrayComponents = 1024;

    // The shader data/shaders/<name>.shader ("UI/Block" reads data/shaders/UI/Block.shader), in
    // the content root only. Returns null
    // after logging one error naming the file when it is missing or broken (with a context
    // current, the passes are compiled here and a GLSL error counts as broken). The answer,
    // null included, is cached per file.
    static Shader* Find(const std::string& name);
    // A number for a property name, the same for the whole process.
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    // Parses shader text; throws ContentError naming `displayPath` and the line.
    static std::unique_ptr<Shader> Parse(const std::string& name, const std::string& displayPath,
                                         const std::string& text);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    // "data/shaders/<name>.shader", for messages.
    const std::string& displayPath() const { return displayPath_; }
    int renderQueue() const { return renderQueue_; }

    int passCount() const { return static_cast<int>(passes_.size()); }
    const std::string& PassName(int pass) const;
    // The index of the pass with this name, or -1.
    int FindPass(const std::string& passName) const;
    const RenderState& PassState(int pass) const;

    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }

    // The local keywords the shader declares (#pragma keywords), in declaration order.
    const std::vector<std::string>& keywords() const { return keywords_; }
    // Index of a declared keyword, or -1.
    int KeywordIndex(const std::string& keyword) const;
    // Bit i set for declared keyword i found in `enabled`; undeclared names are ignored.
    std::uint64_t KeywordMask(const std::vector<std::string>& enabled) const;

    // The specialisations, in declaration order.
    const std::vector<ShaderSpecialization>& specializations() const { return specializations_; }
    // The constant specialisation `index` compiles in for `value`: the value while it is a whole
    // number within the declared range, else ShaderVariantKey::Generic.
    int SpecializedConstant(std::size_t index, float value) const;

    // ---- renderer use ----
    // The variant for a pass and key, made on first request (compiled on first bind). Constants
    // missing from the key, and those of values the pass's code never names, are Generic; a mask
    // alone selects the variant reading every uniform.
    ShaderVariant& GetVariant(int pass, const ShaderVariantKey& key);
    ShaderVariant& GetVariant(int pass, std::uint64_t keywordMask);
    // Compiles the variant now (a context must be current) and returns its GL program, or 0 when
    // it fails or no context is current. Tests and tools.
    unsigned int VariantProgram(int pass, const std::vector<std::string>& enabledKeywords);
    unsigned int VariantProgramFor(int pass, const ShaderVariantKey& key);
    // Variants made so far, over all passes.
    std::size_t VariantCount() const;
    // Full GLSL source of one stage of a variant.
    std::string StageSource(int pass, const ShaderVariantKey& key, bool vertexStage, bool glsles) const;
    std::string StageSource(int pass, std::uint64_t keywordMask, bool vertexStage, bool glsles) const;
    // "keywords A B, _Mode = 2" for messages; empty for the plain variant.
    std::string DescribeVariant(const ShaderVariantKey& key) const;

private:
    friend class ShaderParser;
    struct Pass {
        std::string name;
        RenderState state;
        std::string vertex;    // GLSL with #line markers into the file
        std::string fragment;
        // Per specialisation: whether this pass's code names it (others select no variant here).
        std::vector<bool> reads;
        std::unordered_map<ShaderVariantKey, std::unique_ptr<ShaderVariant>, ShaderVariantKeyHash> variants;
    };

    Shader() = default;
    void CheckPass(int pass) const;
    ShaderVariantKey Normalized(int pass, const ShaderVariantKey& key) const;
    std::string Declarations(const ShaderVariantKey& key) const;

    std::string name_;
    std::string displayPath_;
    int renderQueue_ = RenderQueue::Geometry;
    std::vector<ShaderProperty> properties_;
    std::vector<std::string> keywords_;
    std::vector<ShaderSpecialization> specializations_;
    std::string common_;
    std::vector<Pass> passes_;
};

}  // namespace engine
