#pragma once
// LineRenderer: a ribbon through a list of points that always faces the camera, its width and
// colour blended from start to end along its length (default material: the "Sprite" shader,
// alpha blended, both sides visible). Points are in world space, or in the object's space when
// useWorldSpace is false. Fewer than two points draw nothing.
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    static constexpr const char* ClassName = "Engine.LineRenderer";

    bool useWorldSpace = true;
    // Joins the last point to the first.
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; throws ArgumentOutOfRange below 0.
    void SetPositionCount(int count);
    // Throw ArgumentOutOfRange outside 0 .. positionCount - 1.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    // Replaces every point (and the count).
    void SetPositions(std::span<const glm::vec3> positions);
    const std::vector<glm::vec3>& GetPositions() const { return positions_; }

    void Reflect(FieldVisitor& visitor) override;
    Bounds WorldBounds(const glm::mat4& localToWorld) const override;
    void Render(RenderContext& context, const Material& material, const glm::mat4& localToWorld) override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    void CheckIndex(int index) const;
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
