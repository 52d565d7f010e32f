#pragma once
// Rotation helpers in the engine's convention: left-handed, y up, +z forward, Euler angles in
// degrees applied z first, then x, then y. A turn of +90 degrees about y takes +z to +x.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Quaternion {
public:
    static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    // Rotation from Euler angles in degrees.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    // Euler angles in degrees, each in [0, 360), that Euler() turns back into `q`.
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // Rotation whose +z looks along `forward` and whose +y leans toward `up`. A zero forward gives
    // the identity; a forward parallel to `up` keeps a valid rotation.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    // Angle between two rotations in degrees.
    static float Angle(const glm::quat& a, const glm::quat& b);
};

}  // namespace engine
