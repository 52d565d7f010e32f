/*
 * Keeps a material's property values and keywords in sorted vectors and turns them into a bound
 * shader variant at draw time. Property setters go through Slot, which finds or inserts an entry
 * and moves the version, while the vector getters fall back from the stored entry to the shader's
 * default and then to zero. Changes to the shader or the keywords rebuild the keyword mask before
 * the version moves. SetPass joins these: it asks variantKey for a key cached against the version,
 * binds the matching variant and applies this material to it.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/GpuResource.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariant.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// GetFloatArray returns a reference, so the unset case needs an object that outlives the call.
const std::vector<float> kNoFloats;
}  // namespace

Material::Material(Shader* shader) : shader_(shader), name_(shader ? shader->name() : std::string()) { Touch(); }

void Material::Touch() { version_.Touch(); }

void Material::SetShader(Shader* shader) {
    shader_ = shader;
    // The mask comes from the current shader's reading of the keyword names, so one computed for
    // the previous shader cannot be carried over.
    UpdateKeywordMask();
    Touch();
}

int Material::passCount() const { return shader_ ? shader_->passCount() : 0; }

int Material::renderQueue() const {
    // Zero counts as an explicit queue; only a negative value defers to the shader. SetRenderQueue
    // folds each negative into -1, so -5 is stored as -1.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue < 0 ? -1 : queue;
    Touch();
}

// The binary search relies on values_ staying sorted by id, which Slot maintains. The pointer
// leads into the vector, so a later Slot call that inserts an entry can invalidate it.
const Material::Value* Material::FindValue(int id) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), id, [](const Value& v, int key) { return v.id < key; });
    return it != values_.end() && it->id == id ? &*it : nullptr;
}

// Finds the entry for an id or inserts one, sets its kind and moves the version; the calling
// setter then writes the value through the reference. Nothing may read variantKey between those
// two steps, or the key would be cached with the old value. Fields belonging to an entry's former
// kind are left as they were.
Material::Value& Material::Slot(int id, ValueKind kind) {
    auto it = std::lower_bound(values_.begin(), values_.end(), id, [](const Value& v, int key) { return v.id < key; });
    if (it == values_.end() || it->id != id) {
        Value v;
        v.id = id;
        // Inserting at the lower_bound position keeps the order: with ids 3 and 9 stored, id 5
        // goes in before 9.
        it = values_.insert(it, std::move(v));
    }
    it->kind = kind;
    Touch();
    return *it;
}

bool Material::HasProperty(int id) const { return (shader_ && shader_->HasProperty(id)) || FindValue(id) != nullptr; }
bool Material::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

void Material::SetColor(int id, const Color& value) { Slot(id, ValueKind::Color).vector = value.ToVec4(); }
void Material::SetColor(const std::string& name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
Color Material::GetColor(int id) const {
    const glm::vec4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
Color Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }

void Material::SetVector(int id, const glm::vec4& value) { Slot(id, ValueKind::Vector).vector = value; }
void Material::SetVector(const std::string& name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
glm::vec4 Material::GetVector(int id) const {
    // The entry's kind is not checked, so colours, floats and ints are all read through this same
    // vector.
    if (const Value* v = FindValue(id)) return v->vector;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(id)) return p->defaultValue;
    return glm::vec4(0.0f);
}
glm::vec4 Material::GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }

void Material::SetFloat(int id, float value) { Slot(id, ValueKind::Float).vector = glm::vec4(value, 0.0f, 0.0f, 0.0f); }
void Material::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(int id) const { return GetVector(id).x; }
float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }

// The number is held as a float, so whole numbers are exact only up to 16777216 in magnitude;
// 16777217 reads back as 16777216.
void Material::SetInt(int id, int value) {
    Slot(id, ValueKind::Int).vector = glm::vec4(static_cast<float>(value), 0.0f, 0.0f, 0.0f);
}
void Material::SetInt(const std::string& name, int value) { SetInt(Shader::PropertyToID(name), value); }
// The cast drops the fraction toward zero: a stored 2.7 reads as 2 and -2.7 as -2.
int Material::GetInt(int id) const { return static_cast<int>(GetVector(id).x); }
int Material::GetInt(const std::string& name) const { return GetInt(Shader::PropertyToID(name)); }

void Material::SetTexture(int id, Texture* value) { Slot(id, ValueKind::Texture).texture = value; }
void Material::SetTexture(const std::string& name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
// Unlike GetVector, this does not consult the shader: an unset texture is null.
Texture* Material::GetTexture(int id) const {
    const Value* v = FindValue(id);
    return v ? v->texture.Get() : nullptr;
}
Texture* Material::GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }

void Material::SetFloatArray(int id, std::vector<float> values) { Slot(id, ValueKind::FloatArray).array = std::move(values); }
void Material::SetFloatArray(const std::string& name, std::vector<float> values) {
    SetFloatArray(Shader::PropertyToID(name), std::move(values));
}
const std::vector<float>& Material::GetFloatArray(int id) const {
    const Value* v = FindValue(id);
    return v ? v->array : kNoFloats;
}
const std::vector<float>& Material::GetFloatArray(const std::string& name) const {
    return GetFloatArray(Shader::PropertyToID(name));
}

void Material::EnableKeyword(const std::string& keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    // Enabling a keyword twice leaves the version alone, so the cached variant key stays valid.
    if (it != keywords_.end() && *it == keyword) return;
    keywords_.insert(it, keyword);
    UpdateKeywordMask();
    Touch();
}

void Material::DisableKeyword(const std::string& keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end() || *it != keyword) return;
    keywords_.erase(it);
    UpdateKeywordMask();
    Touch();
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
    if (enabled) EnableKeyword(keyword);
    else DisableKeyword(keyword);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

// Without a shader the mask is 0, but the names remain in keywords_, so a later SetShader can
// still map them.
void Material::UpdateKeywordMask() { keywordMask_ = shader_ ? shader_->KeywordMask(keywords_) : 0; }

// The name and render queue stay this material's own. Copying from itself returns early and does
// not move the version.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (this == &other) return;
    values_ = other.values_;
    keywords_ = other.keywords_;
    // Copied entries refer to their textures weakly, so the owning pointers must come along with
    // them.
    keepAlive_ = other.keepAlive_;
    UpdateKeywordMask();
    Touch();
}

void Material::KeepAlive(std::shared_ptr<const Texture> texture) {
    // Null and already held textures are dropped, so repeated calls do not grow the list.
    if (texture && std::find(keepAlive_.begin(), keepAlive_.end(), texture) == keepAlive_.end())
        keepAlive_.push_back(std::move(texture));
}

// Rebuilds the key only when the version has moved since the last call. The result refers to a
// mutable member, so the next rebuild overwrites what a caller still holds by reference.
const ShaderVariantKey& Material::variantKey() const {
    // A keyVersion_ of 0 means that no key has been built yet.
    if (keyVersion_ == version() && keyVersion_ != 0) return key_;
    key_.keywords = keywordMask_;
    key_.constants.clear();
    if (shader_ != nullptr) {
        const std::vector<ShaderSpecialization>& specs = shader_->specializations();
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const ShaderSpecialization& s = specs[i];
            const Value* v = FindValue(s.propertyId);
            // Generic remains when no branch below finds a constant. One entry is pushed per
            // specialisation either way, so constants[i] always belongs to specs[i].
            int constant = ShaderVariantKey::Generic;
            // A negative element selects the property's single value, otherwise it is an index
            // into a float array. With element 2, an array of three values supplies array[2],
            // while an array of two leaves the constant Generic.
            if (s.element < 0) {
                // Unset, the uniform holds the declared default.
                const ShaderProperty* p = shader_->FindProperty(s.propertyId);
                // Texture and array entries do not keep their value in vector, so for them the
                // declared default is used.
                const float value = v != nullptr && v->kind != ValueKind::Texture && v->kind != ValueKind::FloatArray
                                        ? v->vector.x
                                        : (p != nullptr ? p->defaultValue.x : 0.0f);
                constant = shader_->SpecializedConstant(i, value);
            } else if (v != nullptr && v->kind == ValueKind::FloatArray &&
                       static_cast<std::size_t>(s.element) < v->array.size()) {
                // An element the material does not send keeps whatever the uniform last held.
                constant = shader_->SpecializedConstant(i, v->array[static_cast<std::size_t>(s.element)]);
            }
            key_.constants.push_back(constant);
        }
    }
    keyVersion_ = version();
    return key_;
}

// The pass range is checked before GetVariant, and the context before any variant is requested.
// The material is applied only once Bind has succeeded, so a null result means that no uniforms
// were sent.
ShaderVariant* Material::SetPass(int pass) const {
    if (shader_ == nullptr || pass < 0 || pass >= shader_->passCount()) return nullptr;
    if (!GpuResource::ContextReady()) return nullptr;
    ShaderVariant& variant = shader_->GetVariant(pass, variantKey());
    if (!variant.Bind()) return nullptr;
    variant.ApplyMaterial(*this);
    return &variant;
}

}  // namespace engine
