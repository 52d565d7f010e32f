#pragma once
// The one place that includes Bullet. Only the physics module's sources include this header; the
// public physics headers forward-declare what they need and stay free of Bullet types.
//
// Debian ships Bullet built in single precision. A translation unit compiled with
// BT_USE_DOUBLE_PRECISION would still link against it and silently corrupt memory, so the size
// of btScalar is checked right beside the include.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

static_assert(sizeof(btScalar) == 4,
              "Bullet must be the single-precision build (pkg-config bullet); do not define BT_USE_DOUBLE_PRECISION");

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace engine::physics_detail
