#pragma once
// Camera: a perspective view of the scene from its object's transform, looking along +z. This is
// the authored data; projection and drawing are done by the renderer.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Camera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    void Reflect(FieldVisitor& visitor) override;
};

}  // namespace engine
