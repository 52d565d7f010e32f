#pragma once
// Rigidbody: makes its object's colliders, and those of its children down to any child with a
// body of its own, one moving body. It is simulated while it is active and enabled in a loaded
// scene; disabled, its colliders fall back to the next body above them or become static.
//
// A dynamic body is moved by the simulation, which writes its pose to the Transform after each
// step; setting the Transform from code teleports it (keeping its velocity). A kinematic body
// (isKinematic) is moved only by code: MovePosition / MoveRotation glide it to the target during
// the next step, pushing dynamic bodies aside; setting its Transform teleports it.
//
// Velocities are in world space, metres and radians per second. The centre of mass is the
// object's origin unless set. Frozen axes (constraints) hold whatever is applied. Applying a
// force, impulse or velocity wakes a sleeping body first.
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsWorld;
}  // namespace physics_detail

class Rigidbody : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Rigidbody";

    Rigidbody();
    ~Rigidbody() override;

    // ---- authored settings ----
    // Kilograms; values below 1e-7 (and NaN) are raised to 1e-7.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping per second: each step scales the velocity by max(0, 1 - drag * dt).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // The same for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    // Changing the constraints zeroes the velocity along the newly frozen axes.
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Continuous collision detection, for bodies fast enough to cross a wall within one step.
    // When a dynamic body would move farther than `ccdMotionThreshold` metres in a step, a sphere
    // of `ccdSweptSphereRadius` is swept from the body's position at the start of the step to
    // where the step would take it; if it meets a solid collider the body may collide with
    // (neither one of its own, nor a trigger, nor a pair ignored by IgnoreCollision or the layer
    // matrix), the body stops a little way into that collider, keeping its velocity, so the next
    // step reports the contact. Give the sphere at most the radius of the body's shape. A
    // threshold or radius of 0 (the default) leaves the body to the discrete step alone.
    float ccdMotionThreshold() const { return ccdMotionThreshold_; }
    void SetCcdMotionThreshold(float metres) { ccdMotionThreshold_ = metres > 0.0f ? metres : 0.0f; }
    float ccdSweptSphereRadius() const { return ccdSweptSphereRadius_; }
    void SetCcdSweptSphereRadius(float metres) { ccdSweptSphereRadius_ = metres > 0.0f ? metres : 0.0f; }

    // ---- state ----
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // Velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // The body's pose in the simulation (the object's world position and rotation).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports the body and its transform.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Kinematic bodies move there during the next step, with the velocity that takes; dynamic
    // bodies are teleported there before the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Centre of mass in the object's local frame (rotation only, not scaled).
    const glm::vec3& centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const glm::vec3& localCenter);
    glm::vec3 worldCenterOfMass() const;

    // ---- forces (ignored by kinematic bodies and by bodies outside the world) ----
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // `force` in the body's local axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes at a world point, which also turns the body about its centre of mass.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // ---- sleeping ----
    // A body at rest long enough stops being simulated until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void Reflect(FieldVisitor& visitor) override;

protected:
    // Subclasses that override these must call the base.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    friend struct physics_detail::BodyState;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 centerOfMass_{0.0f};
    float ccdMotionThreshold_ = 0.0f;
    float ccdSweptSphereRadius_ = 0.0f;
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
