#pragma once
// ShaderVariant: one pass of a shader compiled with one set of keywords and specialised values. Owned by its Shader;
// compiled on first use while a context is current, and again in every new context. A variant
// that fails to compile logs one error (file, pass, keywords, the GLSL log) and never draws.
// Renderer internal.
#include <cstdint>
#include <vector>

#include <glad/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/GpuResource.h"
#include "engine/render/Shader.h"

namespace engine {

class Material;
struct ShaderProperty;

class ShaderVariant final : public GpuResource {
public:
    ShaderVariant(Shader& shader, int pass, ShaderVariantKey key);
    ~ShaderVariant() override;

    // Compiles and links in the current context when not done yet. False without a context or
    // when compiling failed.
    bool Prepare();
    // Prepare, then make the program current and apply the pass's render state.
    bool Bind();
    GLuint program() const { return program_; }
    bool failed() const { return failed_; }

    // Uploads the material's values (skipped when this variant last saw the same material
    // version) and binds its textures. Call after Bind.
    void ApplyMaterial(const Material& material);
    // Per-object uniforms: _ObjectToWorld, _MatrixMVP, _NormalMatrix. Call after Bind.
    void SetObjectMatrices(const glm::mat4& objectToWorld, const glm::mat4& viewProjection);

protected:
    void ReleaseGpu() override;

private:
    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
        GLint size = 1;
        int propertyId = 0;
        int unit = -1;                 // samplers
        bool texelSize = false;        // <texture>_TexelSize, propertyId is the texture's
        const ShaderProperty* declared = nullptr;
    };

    bool Compile();
    void ReadUniforms();
    void Upload(const Uniform& u, const Material& material);

    Shader& shader_;
    int pass_;
    ShaderVariantKey key_;
    GLuint program_ = 0;
    bool failed_ = false;
    GLint objectToWorld_ = -1, mvp_ = -1, normalMatrix_ = -1;
    std::vector<Uniform> uniforms_;
    std::uint64_t lastMaterialVersion_ = 0;
};

}  // namespace engine
