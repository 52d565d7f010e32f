#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d + 0.0f;  // never -0
}
}  // namespace

glm::quat Quaternion::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Quaternion::ToEuler(const glm::quat& q) {
    // In double: near the poles (x close to +-90) the single-precision matrix loses y and z, and
    // asin loses x, so values read back and written again would drift.
    const glm::dquat dq = glm::normalize(glm::dquat(q.w, q.x, q.y, q.z));
    // m[col][row]; the matrix of Ry * Rx * Rz has -sin(x) at row 1, column 2 and cos(x) times
    // (sin z, cos z) at row 1, columns 0 and 1.
    const glm::dmat3 m = glm::mat3_cast(dq);
    const double sx = -m[2][1];
    const double cx = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    const double x = std::atan2(sx, cx);
    double y, z;
    if (cx > 1e-7) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At the pole only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    return {Wrap360(static_cast<float>(glm::degrees(x))), Wrap360(static_cast<float>(glm::degrees(y))),
            Wrap360(static_cast<float>(glm::degrees(z)))};
}

glm::quat Quaternion::AngleAxis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-9f) return Identity();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat Quaternion::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float flen = glm::length(forward);
    if (flen < 1e-9f) return Identity();
    const glm::vec3 z = forward / flen;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        x = glm::cross(std::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
        x = glm::cross(z, x);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Quaternion::Angle(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine
