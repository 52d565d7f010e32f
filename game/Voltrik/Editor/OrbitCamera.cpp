/*
 * Keeps a camera on a sphere around a target point. Update turns mouse and wheel input into
 * changes of yaw, pitch and distance, and Apply clamps these and derives the transform from them.
 * The clamped values are written back to the fields, so input past a limit does not pile up.
 */
#include "Voltrik/Editor/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Editor {

void OrbitCamera::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("target", target);
    v.Field("distance", distance);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("yaw", yaw);
    v.Field("pitch", pitch);
    v.Field("autoRotateSpeed", autoRotateSpeed);
    v.Field("dragDegreesPerPixel", dragDegreesPerPixel);
    v.Field("zoomPerWheelStep", zoomPerWheelStep);
}

// Pitch acts first and yaw then turns the result about the world's up axis, so the view never
// rolls. Yaw 0, pitch 30 and distance 20 put the camera 10 above and about 17.3 behind the target.
// minDistance must not exceed maxDistance, as std::clamp requires.
void OrbitCamera::Apply() {
    pitch = std::clamp(pitch, -89.0f, 89.0f);
    distance = std::clamp(distance, minDistance, maxDistance);
    const glm::quat rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    // The camera looks along its +z: stand behind the target along that axis.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    transform()->SetPositionAndRotation(target - forward * distance, rotation);
}

void OrbitCamera::Update() {
    using engine::Input;
    const glm::vec2 mouse = Input::mousePosition();
    const bool held = Input::GetMouseButton(0) || Input::GetMouseButton(1);
    // The frame of the press only records the mouse position; otherwise the distance moved since
    // the last drag would make the view jump.
    if (held && dragging_) {
        const glm::vec2 delta = mouse - lastMouse_;
        if (delta.x != 0.0f || delta.y != 0.0f) userMoved_ = true;
        yaw += delta.x * dragDegreesPerPixel;
        // Mouse y grows upwards: dragging up tilts the view up, toward the horizon.
        pitch -= delta.y * dragDegreesPerPixel;
    }
    dragging_ = held;
    lastMouse_ = mouse;

    const float wheel = Input::mouseScrollDelta().y;
    // Equal wheel steps change the distance by equal ratios: from 20 with 0.1 per step, one step
    // in gives 18 and one step out about 22.2.
    if (wheel != 0.0f) distance *= std::pow(1.0f - zoomPerWheelStep, wheel);

    if (!userMoved_) yaw += autoRotateSpeed * engine::Time::unscaledDeltaTime;
    Apply();
}

}  // namespace Voltrik::Editor
