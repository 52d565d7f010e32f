/*
 * Compiles one pass of a shader, for one key, into a GL program and feeds that program its
 * uniforms. Bind goes through Prepare to Compile, and Compile ends in ReadUniforms, which lists
 * the active uniforms with samplers and texel sizes at the front. ApplyMaterial walks that list:
 * textures on each call, plain values only when the material's version number differs from the
 * last one seen. ApplyMaterial and SetObjectMatrices write to whichever program is current, so
 * Bind has to come first and return true.
 */
#include "engine/render/ShaderVariant.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlState.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Compile ties the VoltrikFrame block of a program to this binding point, so the buffer that fills
// the block must be bound at the same index.
constexpr GLuint FrameBlockBinding = 0;

// An ES context names itself "OpenGL ES" in its version string. A null string counts as desktop
// GL. The answer selects the source text that StageSource builds.
bool ContextIsGles() {
    const GLubyte* v = glGetString(GL_VERSION);
    return v != nullptr && std::strstr(reinterpret_cast<const char*>(v), "OpenGL ES") != nullptr;
}

// GL's log length includes the closing null and may be 0, so the buffer holds at least one
// character. Trailing nulls and newlines are then trimmed, which leaves an empty string when there
// is no log.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Only sampler2D gets a texture unit; another sampler type would end in the default case of
// Upload, which sends nothing.
bool IsSampler(GLenum type) { return type == GL_SAMPLER_2D; }

// One buffer shared by all variants, so padding vec4 arrays does not allocate on each upload. Its
// contents last only until the next use.
std::vector<float>& scratch() {
    static std::vector<float> s;
    return s;
}

}  // namespace

ShaderVariant::ShaderVariant(Shader& shader, int pass, ShaderVariantKey key)
    : shader_(shader), pass_(pass), key_(std::move(key)) {}

// Released here because the base destructor can no longer reach this class's override.
ShaderVariant::~ShaderVariant() { ReleaseGpu(); }

// The program is deleted only if CanDeleteGpu allows it, but its number and uniform locations are
// dropped in either case. GL may hand out the same number again, so GlState forgets it before the
// delete. Clearing the material version forces a full upload into the next program, whose uniforms
// start at zero. failed_ is kept.
void ShaderVariant::ReleaseGpu() {
    if (program_ != 0 && CanDeleteGpu()) {
        GlState::ForgetProgram(program_);
        glDeleteProgram(program_);
    }
    program_ = 0;
    uniforms_.clear();
    objectToWorld_ = mvp_ = normalMatrix_ = -1;
    lastMaterialVersion_ = 0;
}

// A failed compile is remembered, so a broken shader logs once and not on each draw. Having no
// context is not a failure: the call returns false and a later one tries again.
bool ShaderVariant::Prepare() {
    if (failed_ || !ContextReady()) return false;
    // The program belongs to an earlier context, so its number and locations mean nothing in this
    // one.
    if (program_ != 0 && !GpuCurrent()) ReleaseGpu();
    if (program_ != 0) return true;
    if (!Compile()) {
        failed_ = true;
        return false;
    }
    return true;
}

bool ShaderVariant::Compile() {
    const std::string variant = shader_.DescribeVariant(key_);
    const std::string passName = shader_.PassName(pass_);
    const std::string where = "[Shader] " + shader_.displayPath() + ": pass " + std::to_string(pass_) +
                              (passName.empty() ? "" : " \"" + passName + "\"") +
                              (variant.empty() ? "" : " with " + variant);
    const bool gles = ContextIsGles();

    // Zero marks a stage not created yet, so the cleanup after a vertex error skips the fragment
    // slot.
    GLuint stages[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        const bool vertex = s == 0;
        const std::string source = shader_.StageSource(pass_, key_, vertex, gles);
        stages[s] = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* text = source.c_str();
        glShaderSource(stages[s], 1, &text, nullptr);
        glCompileShader(stages[s]);
        GLint ok = GL_FALSE;
        glGetShaderiv(stages[s], GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            Log::Error(where + ": " + (vertex ? "vertex" : "fragment") + " stage does not compile:\n" + InfoLog(stages[s], false));
            for (GLuint st : stages)
                if (st != 0) glDeleteShader(st);
            return false;
        }
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, stages[0]);
    glAttachShader(program, stages[1]);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so deleting the
    // program is enough if linking failed.
    glDeleteShader(stages[0]);
    glDeleteShader(stages[1]);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Log::Error(where + ": does not link:\n" + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // Set only after a successful link, so a nonzero program_ means a usable program.
    program_ = program;
    MarkGpuCreated();
    const GLuint block = glGetUniformBlockIndex(program_, "VoltrikFrame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program_, block, FrameBlockBinding);
    ReadUniforms();
    return true;
}

void ShaderVariant::ReadUniforms() {
    // glUniform1i below writes to the current program, so this one has to be current before units
    // are assigned.
    GlState::UseProgram(program_);
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    char nameBuffer[256];
    for (GLint i = 0; i < count; ++i) {
        const GLuint index = static_cast<GLuint>(i);
        GLint blockIndex = -1;
        glGetActiveUniformsiv(program_, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
        // Members of a uniform block have no location of their own; their values come from the
        // bound buffer.
        if (blockIndex != -1) continue;
        GLsizei length = 0;
        Uniform u;
        glGetActiveUniform(program_, index, sizeof(nameBuffer), &length, &u.size, &u.type, nameBuffer);
        std::string name(nameBuffer, static_cast<std::size_t>(length));
        // GL reports an array as "_Weights[0]". Cutting at the bracket gives "_Weights", which
        // matches the property name and still yields the location of the first element.
        if (const std::size_t bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
        u.location = glGetUniformLocation(program_, name.c_str());
        if (u.location < 0) continue;
        if (name == "_ObjectToWorld") {
            objectToWorld_ = u.location;
            continue;
        }
        if (name == "_MatrixMVP") {
            mvp_ = u.location;
            continue;
        }
        if (name == "_NormalMatrix") {
            normalMatrix_ = u.location;
            continue;
        }
        static constexpr const char kTexel[] = "_TexelSize";
        // sizeof counts the closing null, so the length is 10. "_MainTex_TexelSize" has 18
        // characters and leaves "_MainTex". If no texture property of that name is declared, the
        // uniform is handled as an ordinary vec4.
        constexpr std::size_t texelLength = sizeof(kTexel) - 1;
        if (name.size() > texelLength && name.compare(name.size() - texelLength, texelLength, kTexel) == 0 &&
            u.type == GL_FLOAT_VEC4) {
            const int textureId = Shader::PropertyToID(name.substr(0, name.size() - texelLength));
            const ShaderProperty* declared = shader_.FindProperty(textureId);
            if (declared && declared->type == ShaderPropertyType::Texture) {
                u.texelSize = true;
                u.propertyId = textureId;
                u.declared = declared;
                uniforms_.push_back(u);
                continue;
            }
        }
        u.propertyId = Shader::PropertyToID(name);
        u.declared = shader_.FindProperty(u.propertyId);
        if (IsSampler(u.type)) {
            if (nextUnit >= GlState::MaxTextureUnits) {
                Log::Warning("[Shader] " + shader_.displayPath() + ": more than " + std::to_string(GlState::MaxTextureUnits) +
                             " textures; \"" + name + "\" reads nothing");
                continue;
            }
            // The unit stays fixed for the life of the program; later draws change only the
            // texture bound to it.
            u.unit = nextUnit++;
            glUniform1i(u.location, u.unit);
        }
        uniforms_.push_back(u);
    }
    // Samplers first: the material walk binds textures on every draw and values only on change.
    std::stable_partition(uniforms_.begin(), uniforms_.end(), [](const Uniform& u) { return u.unit >= 0 || u.texelSize; });
}

bool ShaderVariant::Bind() {
    if (!Prepare()) return false;
    GlState::UseProgram(program_);
    GlState::Apply(shader_.PassState(pass_));
    return true;
}

void ShaderVariant::ApplyMaterial(const Material& material) {
    // Textures are made or uploaded first, all of them, fallbacks included: an upload binds unit
    // 0, which must not undo a binding made for this draw.
    GLuint handles[GlState::MaxTextureUnits * 2];
    std::size_t samplers = 0;
    for (; samplers < uniforms_.size() && samplers < std::size(handles); ++samplers) {
        const Uniform& u = uniforms_[samplers];
        // ReadUniforms put samplers and texel sizes first, so the first plain value ends this
        // part, and samplers then marks where the values begin.
        if (u.unit < 0 && !u.texelSize) break;
        Texture* t = material.GetTexture(u.propertyId);
        handles[samplers] = t != nullptr ? t->GpuTexture() : 0;
        // A fallback texture is made on its first use, which binds unit 0 too.
        if (handles[samplers] == 0 && u.unit >= 0)
            GlState::BuiltinTexture(u.declared ? u.declared->defaultTexture : DefaultTexture::White);
    }
    for (std::size_t i = 0; i < samplers; ++i) {
        const Uniform& u = uniforms_[i];
        const GLuint handle = handles[i];
        if (u.unit >= 0) {
            const DefaultTexture fallback = u.declared ? u.declared->defaultTexture : DefaultTexture::White;
            GlState::BindTexture(u.unit, handle != 0 ? handle : GlState::BuiltinTexture(fallback));
        } else {
            // Sizes change without the material knowing (a render texture resized).
            const Texture* t = handle != 0 ? material.GetTexture(u.propertyId) : nullptr;
            const float w = t != nullptr ? static_cast<float>(t->width()) : 1.0f;
            const float h = t != nullptr ? static_cast<float>(t->height()) : 1.0f;
            // A 256 x 128 texture gives (1/256, 1/128, 256, 128); with no texture all four are 1.
            glUniform4f(u.location, 1.0f / w, 1.0f / h, w, h);
        }
    }
    // Uniform values stay with the program, so an unchanged version needs no upload. Only the
    // number is compared, which requires that no two materials share one.
    if (material.version() == lastMaterialVersion_) return;
    for (std::size_t i = samplers; i < uniforms_.size(); ++i) Upload(uniforms_[i], material);
    lastMaterialVersion_ = material.version();
}

// The value starts as the declared default, or zero for an undeclared uniform, and the material's
// own value replaces it. A texture value stored under this id is ignored. The uniform's GL type
// then decides how many components are sent.
void ShaderVariant::Upload(const Uniform& u, const Material& material) {
    const Material::Value* value = material.FindValue(u.propertyId);
    glm::vec4 v = u.declared ? u.declared->defaultValue : glm::vec4(0.0f);
    const std::vector<float>* array = nullptr;
    if (value != nullptr) {
        if (value->kind == Material::ValueKind::FloatArray) array = &value->array;
        else if (value->kind != Material::ValueKind::Texture) v = value->vector;
    }
    switch (u.type) {
        case GL_FLOAT:
            if (array != nullptr) {
                // The smaller of the two lengths keeps the read inside the array and the write
                // inside the uniform. An empty array uploads nothing.
                const GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(array->size()));
                if (n > 0) glUniform1fv(u.location, n, array->data());
            } else {
                glUniform1f(u.location, v.x);
            }
            break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4:
            if (array != nullptr) {
                // Rounds up to whole vec4s: 6 floats make (6 + 3) / 4 = 2 vec4s, so packed holds 8
                // floats and the last two stay 0. A shorter uniform limits n, and the copy then
                // stops at packed's size.
                const GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>((array->size() + 3) / 4));
                if (n > 0) {
                    std::vector<float>& packed = scratch();
                    packed.assign(static_cast<std::size_t>(n) * 4, 0.0f);
                    std::copy_n(array->begin(), std::min(array->size(), packed.size()), packed.begin());
                    glUniform4fv(u.location, n, packed.data());
                }
            } else {
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
            }
            break;
        case GL_INT:
        // Ints are kept as floats in x, and the cast drops any fraction: 2.9 becomes 2.
        case GL_BOOL: glUniform1i(u.location, static_cast<GLint>(v.x)); break;
        default: break;  // matrices and other types are not material properties
    }
}

// A location of -1 means the program does not use that matrix, which also spares computing it.
void ShaderVariant::SetObjectMatrices(const glm::mat4& objectToWorld, const glm::mat4& viewProjection) {
    if (objectToWorld_ >= 0) glUniformMatrix4fv(objectToWorld_, 1, GL_FALSE, glm::value_ptr(objectToWorld));
    if (mvp_ >= 0) {
        const glm::mat4 mvp = viewProjection * objectToWorld;
        glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    }
    if (normalMatrix_ >= 0) {
        // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1,
        // 1) turns into (0.5, 1, 1).
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(objectToWorld));
        glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
    }
}

}  // namespace engine
