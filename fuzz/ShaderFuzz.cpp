// The shader parser on one fuzzed .shader file, and the questions a material asks of a shader
// it accepts.
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Shader.h"

namespace VoltrikFuzz {

bool RunShader(const std::string& input) {
    std::unique_ptr<engine::Shader> shader;
    try {
        shader = engine::Shader::Parse("Fuzz", "data/shaders/Fuzz.shader", input);
    } catch (const engine::ContentError&) {
        return false;
    }
    for (int pass = 0; pass < shader->passCount(); ++pass) {
        shader->FindPass(shader->PassName(pass));
        shader->PassState(pass);
    }
    for (const engine::ShaderProperty& p : shader->properties()) shader->FindProperty(p.id);
    shader->KeywordMask(shader->keywords());
    return true;
}

}  // namespace VoltrikFuzz
