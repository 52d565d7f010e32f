#pragma once
// Collider: the base of the shapes that take part in physics. A collider joins the world while it
// is active and enabled in a loaded scene.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or above it (the search
// stops at the first one, so a child with its own body is not part of its parent's) and moves
// with it; without one it is static, and moving its Transform from code moves it. Shapes are
// scaled by the object's world (lossy) scale.
//
// A trigger reports overlaps through OnTriggerEnter / OnTriggerExit instead of colliding; a
// trigger pair needs a Rigidbody (dynamic or kinematic) on at least one side. Solid pairs report
// OnCollisionEnter / OnCollisionExit and need a dynamic body on at least one side.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/geometry/Bounds.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace physics_detail

class Collider : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Collider";

    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with (see above), or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box of the shape; empty (all zero) while the collider is out of the world.
    Bounds bounds() const;

    void Reflect(FieldVisitor& visitor) override;

protected:
    Collider();

    // Subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;

    // Takes the collider out of the world now (a subclass's destructor calls it before freeing
    // what its shape points into).
    void LeaveWorld();

    // Subclasses call this whenever a field that shapes the collider changed; the world rebuilds
    // the shape before the next query or step.
    void ShapeChanged();

    // The shape for the object's world scale, around the object's origin (the centre offset is
    // applied separately, see ShapeCenter). Null when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& lossyScale) = 0;
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    virtual glm::vec3 ShapeCenter() const { return glm::vec3(0.0f); }

private:
    friend class Physics;
    friend class physics_detail::PhysicsWorld;
    friend struct physics_detail::ColliderState;

    bool isTrigger_ = false;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
