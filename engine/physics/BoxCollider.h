#pragma once
// BoxCollider: an axis-aligned box in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr const char* ClassName = "Engine.BoxCollider";

    BoxCollider() = default;

    // Centre in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    // Edge lengths in the object's local space (negative values count as positive).
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    void Reflect(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) override;
    glm::vec3 ShapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
