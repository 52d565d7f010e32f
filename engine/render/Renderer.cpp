/*
 * Keeps one flat list of the enabled renderers and settles which material each of them draws with.
 * A renderer remembers its own slot in the list, so joining and leaving need no search, at the
 * price of an order that changes when one leaves. For drawing, its own instance comes first, then
 * the material set in code, then the authored file, then the default of its kind.
 */
#include "engine/render/Renderer.h"

#include <limits>
#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
constexpr std::size_t NotRegistered = static_cast<std::size_t>(-1);

std::vector<Ref<Renderer>>& registry() {
    static std::vector<Ref<Renderer>> r;
    return r;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Unregister(); }

void Renderer::OnEnable() {
    if (registryIndex_ != NotRegistered) return;
    registryIndex_ = registry().size();
    registry().push_back(Ref<Renderer>(this));
}

void Renderer::OnDisable() { Unregister(); }

// Moves the last entry into the gap and tells that renderer its new slot: with four entries and
// slot 1 leaving, entry 3 lands in slot 1. Clearing registryIndex_ first lets the destructor call
// this again after OnDisable without effect.
void Renderer::Unregister() {
    if (registryIndex_ == NotRegistered) return;
    auto& r = registry();
    const std::size_t i = registryIndex_;
    registryIndex_ = NotRegistered;
    if (i != r.size() - 1) {
        r[i] = r.back();
        if (Renderer* moved = r[i].Get()) moved->registryIndex_ = i;
    }
    r.pop_back();
}

const std::vector<Ref<Renderer>>& Renderer::Enabled() { return registry(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    if (shared_) return shared_;
    if (materialAsset_) return materialAsset_->material();
    return nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    instance_.reset();
}

Material* Renderer::material() {
    if (!instance_) {
        std::shared_ptr<Material> source = sharedMaterial();
        if (!source) source = DefaultMaterial();
        instance_ = source ? std::make_unique<Material>(*source) : std::make_unique<Material>(nullptr);
        instance_->SetName(instance_->name() + " (Instance)");
    }
    return instance_.get();
}

const Material* Renderer::drawMaterial() const {
    if (instance_) return instance_.get();
    if (std::shared_ptr<Material> m = sharedMaterial()) return m.get();
    return DefaultMaterial().get();
}

Bounds Renderer::bounds() const { return WorldBounds(transform()->LocalToWorldMatrix()); }

void Renderer::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("material", materialAsset_);
}

// A null result is stored as well, so a missing shader is looked up once per name, not at each
// draw.
std::shared_ptr<Material> Renderer::BuiltinMaterial(const char* shaderName) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    auto it = materials.find(shaderName);
    if (it != materials.end()) return it->second;
    Shader* shader = Shader::Find(shaderName);
    std::shared_ptr<Material> m = shader ? std::make_shared<Material>(shader) : nullptr;
    materials.emplace(shaderName, m);
    return m;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& m) {
    // Arvo's method: each world axis takes the min and max of the matrix column products.
    const glm::vec3 t(m[3]);
    // Starts at the translation and adds each column's share. With x scaled by -2, local x from 1
    // to 3 and translation 10, a is -2 and b is -6, so x runs from 4 to 8.
    Bounds out{t, t};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            const float a = m[col][row] * local.min[col];
            const float b = m[col][row] * local.max[col];
            out.min[row] += std::min(a, b);
            out.max[row] += std::max(a, b);
        }
    return out;
}

}  // namespace engine
