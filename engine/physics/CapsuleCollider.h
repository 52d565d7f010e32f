#pragma once
// CapsuleCollider: a cylinder with hemispherical caps along one local axis. `height` is the full
// length cap to cap; a height below twice the radius gives a sphere. The radius scales with the
// larger of the two other axes of the world scale, the height with the capsule's own axis.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static constexpr const char* ClassName = "Engine.CapsuleCollider";

    CapsuleCollider() = default;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // The capsule's axis: 0 = x, 1 = y, 2 = z. Throws ArgumentOutOfRange for anything else.
    int direction() const { return direction_; }
    void SetDirection(int direction);

    void Reflect(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) override;
    glm::vec3 ShapeCenter() const override { return center_; }

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
