/*
 * Builds a Material from the fields of an asset. Reflect reads the shader name first and resolves
 * it, which creates the material; the nested Properties then visit one field per property that
 * shader declares, writing the values straight into the material. OnLoaded must run after that,
 * since it applies the queue and keywords Reflect has read. Problems found here go through Fail,
 * which throws a ContentError naming the asset and the field.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

void MaterialAsset::Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(Content::DisplayPath(AssetPath()) + ": field \"" + field + "\": " + problem);
}

void MaterialAsset::Reflect(FieldVisitor& v) {
    DataAsset::Reflect(v);
    v.Field("shader", shaderName_);
    // The shader decides which properties exist, so it is resolved before they are visited.
    ResolveShader();
    v.Field("renderQueue", renderQueue_, FieldRule::Range(-1, RenderQueue::Max));  // -1: the shader's
    v.Field("keywords", keywords_);
    v.Field("properties", properties_);
}

void MaterialAsset::ResolveShader() {
    if (shaderName_.empty()) return;
    // Visiting again with the same shader name keeps the material and skips the lookup.
    if (material_ && material_->shader() && material_->shader()->name() == shaderName_) return;
    Shader* shader = Shader::Find(shaderName_);
    if (shader == nullptr) Fail("shader", "shader \"" + shaderName_ + "\" is missing or broken (see the error before this one)");
    // The existing object is switched to the new shader rather than replaced, so holders of the
    // shared pointer see the change.
    if (material_) material_->SetShader(shader);
    else material_ = std::make_shared<Material>(shader);
    material_->SetName(GetName());
}

void MaterialAsset::OnLoaded() {
    // After Reflect the material is null only if the shader name was empty, because a failed
    // lookup has already thrown.
    if (!material_) Fail("shader", "a material names its shader, e.g. \"shader\": \"Lit\"");
    material_->SetRenderQueue(renderQueue_);
    for (const std::string& k : keywords_) {
        // Material itself accepts unknown keywords without complaint, so a misspelt one has to be
        // caught here. The message lists the keywords the shader does have.
        if (material_->shader()->KeywordIndex(k) < 0) {
            std::string known;
            for (const std::string& d : material_->shader()->keywords()) known += (known.empty() ? "" : ", ") + d;
            Fail("keywords", "shader \"" + shaderName_ + "\" has no keyword \"" + k + "\"" +
                                 (known.empty() ? std::string(" (it has none)") : " (it has " + known + ")"));
        }
        material_->EnableKeyword(k);
    }
}

// Each case passes the current value to the visitor and stores what comes back, so the same code
// serves for reading and writing. Floats, ints, colours and vectors are stored even when
// unchanged, so after a visit they are explicit values of the material and no longer follow the
// shader's default.
void MaterialAsset::Properties::Reflect(FieldVisitor& v) {
    if (!owner->material_) return;
    Material& m = *owner->material_;
    for (const ShaderProperty& p : m.shader()->properties()) {
        const char* name = p.name.c_str();
        switch (p.type) {
            case ShaderPropertyType::Float: {
                float f = m.GetFloat(p.id);
                v.Field(name, f);
                m.SetFloat(p.id, f);
                break;
            }
            case ShaderPropertyType::Int: {
                int i = m.GetInt(p.id);
                v.Field(name, i);
                m.SetInt(p.id, i);
                break;
            }
            case ShaderPropertyType::Color: {
                Color c = m.GetColor(p.id);
                v.Field(name, c);
                m.SetColor(p.id, c);
                break;
            }
            case ShaderPropertyType::Vector: {
                glm::vec4 x = m.GetVector(p.id);
                v.Field(name, x);
                m.SetVector(p.id, x);
                break;
            }
            case ShaderPropertyType::Texture: {
                // The material holds only a texture pointer, so the authored path is remembered
                // here by property id. The first visit creates an empty path.
                std::string path = owner->texturePaths_[p.id];
                const std::string before = path;
                v.Field(name, path);
                // An unchanged path needs no reload, and this also covers a property that never
                // named a texture.
                if (path == before) break;
                owner->texturePaths_[p.id] = path;
                if (path.empty()) {
                    m.SetTexture(p.id, nullptr);
                    break;
                }
                std::shared_ptr<Texture2D> texture;
                try {
                    texture = Texture2D::Load(path);
                } catch (const ContentError& e) {
                    owner->Fail("properties." + p.name, "texture \"" + path + "\" failed to load: " + e.what());
                }
                m.SetTexture(p.id, texture.get());
                // SetTexture keeps only a weak reference and the local pointer ends with this
                // case, so the material must share ownership for the texture to last.
                m.KeepAlive(texture);
                break;
            }
            case ShaderPropertyType::FloatArray:
            case ShaderPropertyType::VectorArray: {
                std::vector<float> values = m.GetFloatArray(p.id);
                v.Field(name, values);
                // Capacity is counted in floats: a VectorArray of size 8 holds 32 values, a
                // FloatArray of size 8 holds 8.
                const std::size_t capacity =
                    static_cast<std::size_t>(p.arraySize) * (p.type == ShaderPropertyType::VectorArray ? 4 : 1);
                if (values.size() > capacity)
                    owner->Fail("properties." + p.name, std::to_string(values.size()) + " values, the shader holds " +
                                                            std::to_string(capacity));
                // An empty list stores no entry, so an array that was never set stays unset.
                if (!values.empty()) m.SetFloatArray(p.id, std::move(values));
                break;
            }
        }
    }
}

}  // namespace engine
