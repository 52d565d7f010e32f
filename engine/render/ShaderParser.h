#pragma once
// ShaderParser: reads the text of a .shader file into a Shader (see data/README.md for the
// format). Renderer internal; Shader::Parse is the entry point. Every problem throws a
// ContentError "data/shaders/<file>: line N: <problem>".
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ShaderParser {
public:
    ShaderParser(Shader& shader, std::string displayPath) : shader_(shader), displayPath_(std::move(displayPath)) {}
    void Parse(const std::string& text);

private:
    enum class Section { None, Common, Vertex, Fragment };

    [[noreturn]] void Fail(int line, const std::string& problem) const;
    void Directive(int line, const std::string& word, const std::vector<std::string>& args, const std::string& raw);
    void Append(std::string& target, const std::string& text, int line);
    Shader::Pass& CurrentPass(int line);
    RenderState& StateTarget();
    struct PendingSpecialization {
        int line;
        std::string text;
        int min, max;
    };
    static constexpr int MaxSpecializedValues = 64;

    void Property(int line, const std::vector<std::string>& args);
    void Specialize(int line, const std::vector<std::string>& args);
    void Specialization(const PendingSpecialization& entry);
    void Queue(int line, const std::vector<std::string>& args);
    void Blend(int line, const std::vector<std::string>& args);
    bool OnOff(int line, const std::vector<std::string>& args, const char* directive) const;
    float Number(int line, const std::string& token) const;

    Shader& shader_;
    std::string displayPath_;
    Section section_ = Section::None;
    RenderState defaults_;
    bool inPass_ = false;
    std::unordered_map<int, int> nextLine_;
    std::vector<PendingSpecialization> pending_;  // next file line of each section, to spot gaps
};

}  // namespace engine
