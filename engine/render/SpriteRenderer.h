#pragma once
// SpriteRenderer: a flat coloured quad of `size` in its object's XY plane, centred on the object,
// visible from both sides (map figures). Its colour multiplies the material's (default: the
// "Sprite" shader, white, alpha blended).
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    static constexpr const char* ClassName = "Engine.SpriteRenderer";

    Color color = Color::White();
    glm::vec2 size{1.0f, 1.0f};

    void Reflect(FieldVisitor& visitor) override;
    Bounds WorldBounds(const glm::mat4& localToWorld) const override;
    void Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;
};

}  // namespace engine
