#pragma once
// Material: a shader plus the values of its properties and its enabled local keywords. Plain
// value type: copying a material copies its shader, properties, keywords and queue (renderers
// make their own instance this way). Properties are held on the CPU in every backend, so they can
// be set and read with no GL context; they reach the GPU when something draws with the material.
//
// Properties are addressed by id (Shader::PropertyToID) or by name. A property that was never set
// reads as the shader's declared default, or zero when the shader does not declare it. Textures
// are referenced weakly: a texture that is destroyed reads as null and draws as the shader's
// default texture. Keywords that the shader does not declare are kept but select no variant.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/VersionStamp.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderVariant;
class Texture;

class Material {
public:
    enum class ValueKind { Float, Int, Color, Vector, Texture, FloatArray };
    struct Value {
        int id = 0;
        ValueKind kind = ValueKind::Float;
        glm::vec4 vector{0.0f};  // floats and ints in x
        Ref<Texture> texture;
        std::vector<float> array;
    };

    // A material of `shader` with every property at its default. A null shader (Shader::Find
    // failed) gives a material that holds properties and draws nothing.
    explicit Material(Shader* shader);

    Shader* shader() const { return shader_; }
    // Keeps the properties and keywords.
    void SetShader(Shader* shader);
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int passCount() const;

    // The material's own queue, or the shader's while it is -1.
    int renderQueue() const;
    void SetRenderQueue(int queue);

    // True when the shader declares the property or the material has it set.
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const;

    void SetColor(int id, const Color& value);
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(int id) const;
    Color GetColor(const std::string& name) const;

    void SetVector(int id, const glm::vec4& value);
    void SetVector(const std::string& name, const glm::vec4& value);
    glm::vec4 GetVector(int id) const;
    glm::vec4 GetVector(const std::string& name) const;

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;

    void SetInt(int id, int value);
    void SetInt(const std::string& name, int value);
    int GetInt(int id) const;
    int GetInt(const std::string& name) const;

    // Null clears the texture (the shader's default shows).
    void SetTexture(int id, Texture* value);
    void SetTexture(const std::string& name, Texture* value);
    Texture* GetTexture(int id) const;
    Texture* GetTexture(const std::string& name) const;

    // Sent to a float[N] uniform (the first N values; missing ones keep their last value) or
    // packed four at a time into a vec4[N] uniform.
    void SetFloatArray(int id, std::vector<float> values);
    void SetFloatArray(const std::string& name, std::vector<float> values);
    // Empty when never set.
    const std::vector<float>& GetFloatArray(int id) const;
    const std::vector<float>& GetFloatArray(const std::string& name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    void SetKeyword(const std::string& keyword, bool enabled);
    bool IsKeywordEnabled(const std::string& keyword) const;
    // Enabled keywords, sorted.
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Copies the other material's properties and keywords; keeps this material's shader.
    void CopyPropertiesFromMaterial(const Material& other);

    // Keeps a texture alive for as long as this material or a copy of it lives (textures a
    // material file loaded).
    void KeepAlive(std::shared_ptr<const Texture> texture);

    // ---- renderer use ----
    // Changes with every modification, unique across materials.
    std::uint64_t version() const { return version_.value(); }
    std::uint64_t keywordMask() const { return keywordMask_; }
    // The variant this material draws with: its keywords and the constants its values give the
    // shader's specialisations.
    const ShaderVariantKey& variantKey() const;
    const Value* FindValue(int id) const;
    const std::vector<Value>& values() const { return values_; }
    // Makes pass `pass` current for drawing: program, render state, this material's uniforms and
    // textures. Returns the bound variant (the caller sets the per-object matrices on it), or null
    // (nothing bound) without a shader or a context, or when the variant does not compile.
    ShaderVariant* SetPass(int pass) const;

private:
    Value& Slot(int id, ValueKind kind);
    void Touch();
    void UpdateKeywordMask();

    Shader* shader_ = nullptr;
    std::string name_;
    int renderQueue_ = -1;
    std::vector<Value> values_;  // sorted by id
    std::vector<std::string> keywords_;
    std::uint64_t keywordMask_ = 0;
    VersionStamp<Material> version_;
    // variantKey() as of keyVersion_.
    mutable ShaderVariantKey key_;
    mutable std::uint64_t keyVersion_ = 0;
    std::vector<std::shared_ptr<const Texture>> keepAlive_;
};

}  // namespace engine
