#pragma once
// SphereCollider: a sphere; its radius scales with the largest axis of the object's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static constexpr const char* ClassName = "Engine.SphereCollider";

    SphereCollider() = default;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Reflect(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) override;
    glm::vec3 ShapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
