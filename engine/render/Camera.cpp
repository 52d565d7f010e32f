/*
 * Keeps the list of enabled cameras and does the projection math between world, viewport and
 * screen. OnEnable and OnDisable maintain the list, which the static lookups read while skipping
 * references that have become null. The instance methods build on each other: the target size and
 * rect give pixelRect, that gives the aspect, and the aspect feeds the projection matrix and the
 * point conversions. Nothing is cached, so a changed field or target size shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    // The projection uses the tangent of half this angle, which is 0 at 0 degrees and grows
    // without bound towards 180, so neither end gives a usable view.
    v.Field("fieldOfView", fieldOfView, FieldRule::Open(0.0, 180.0));
    v.Field("nearClipPlane", nearClipPlane, FieldRule::Positive());
    v.Field("farClipPlane", farClipPlane, FieldRule::Positive());
    v.Field("backgroundColor", backgroundColor);
    v.Field("depth", depth);
    v.Field("clearFlags", clearFlags);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize, FieldRule::Positive());
    v.Field("rect", rect);
    v.Field("cullingMask", cullingMask);
}

void Camera::OnEnable() { enabledCameras().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    auto& cameras = enabledCameras();
    const Ref<Camera> self(this);
    cameras.erase(std::remove(cameras.begin(), cameras.end(), self), cameras.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : enabledCameras()) {
        Camera* c = ref.Get();
        if (c == nullptr) continue;
        if (c->gameObject()->GetName() == "Main Camera") return c;
        // Only remembered, not returned, because a camera with the preferred name may come later
        // in the list.
        if (first == nullptr) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Ref<Camera>& ref : enabledCameras())
        if (Camera* c = ref.Get()) out.push_back(c);
}

int Camera::allCamerasCount() {
    int n = 0;
    for (const Ref<Camera>& ref : enabledCameras())
        if (ref.Get() != nullptr) ++n;
    return n;
}

glm::ivec2 Camera::TargetSize() const {
    if (const RenderTexture* t = targetTexture.Get()) return {t->width(), t->height()};
    return {Screen::width, Screen::height};
}

glm::vec4 Camera::PixelRectFor(int targetWidth, int targetHeight) const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edges are clamped rather than the width and height, so a rect reaching past the
    // target is cut off. With x 0.5 and width 0.75 on 800 pixels the edge 1.25 becomes 1, giving x
    // 400 and width 400.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

glm::vec4 Camera::pixelRect() const {
    const glm::ivec2 size = TargetSize();
    return PixelRectFor(size.x, size.y);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // An empty rectangle falls back to 1 to avoid dividing by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The inverse of cameraToWorldMatrix: the steps are undone in reverse order, and the conjugate
    // inverts a rotation only while its quaternion has unit length.
    return glm::mat4_cast(glm::conjugate(t->Rotation())) * glm::translate(glm::mat4(1.0f), -t->Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    if (orthographic) {
        // Half extents: size 5 at aspect 2 shows 20 units across and 10 up.
        const float h = orthographicSize, w = orthographicSize * aspectRatio;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::projectionMatrix() const { return ProjectionMatrix(aspect()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& position) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(position, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    // The z is the distance along the view axis, not clip depth, which is what ScreenToWorldPoint
    // expects back.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& position) const {
    const glm::vec3 v = WorldToViewportPoint(position);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& position) const {
    const glm::vec4 r = pixelRect();
    // Maps the drawn rectangle to -1 to 1, undoing WorldToScreenPoint. An empty rectangle yields
    // the centre.
    const float nx = r.z > 0.0f ? (position.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    const float ny = r.w > 0.0f ? (position.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
    glm::vec3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, position.z};
    } else {
        // The view's half height grows with distance: at 60 degrees and z 10 it is tan(30) * 10,
        // about 5.77.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * position.z;
        view = {nx * halfHeight * aspect(), ny * halfHeight, position.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& position) const {
    const glm::vec3 origin = ScreenToWorldPoint({position, nearClipPlane});
    if (orthographic) return Ray(origin, transform()->Forward());
    // Perspective rays fan out from the camera's position, so the direction runs from there to the
    // near-plane point; orthographic rays are all parallel to forward.
    return Ray(origin, origin - transform()->Position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& position) const { return ScreenPointToRay(glm::vec2(position)); }

}  // namespace engine
