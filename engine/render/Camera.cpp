#include "engine/render/Camera.h"

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
