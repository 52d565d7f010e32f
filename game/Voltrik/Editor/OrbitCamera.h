#pragma once
// OrbitCamera: a viewer's camera that circles a point. It turns on its own at `autoRotateSpeed`;
// dragging with the left or right mouse button orbits (and stops the automatic turn), the wheel
// zooms. Used by the demo and level-preview scenes; no gameplay code depends on it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Voltrik::Editor {

class OrbitCamera : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Editor.OrbitCamera";

    glm::vec3 target{0.0f};
    float distance = 20.0f;
    float minDistance = 2.0f;
    float maxDistance = 400.0f;
    float yaw = 30.0f;    // degrees about the world up axis; 0 looks along +z
    float pitch = 35.0f;  // degrees above the horizon
    float autoRotateSpeed = 10.0f;  // degrees per second, unscaled time
    float dragDegreesPerPixel = 0.3f;
    float zoomPerWheelStep = 0.1f;

    void Reflect(engine::FieldVisitor& visitor) override;

    // Places the transform for the current yaw, pitch, distance and target.
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update() override;

private:
    bool dragging_ = false;
    bool userMoved_ = false;
    glm::vec2 lastMouse_{0.0f};
};

}  // namespace Voltrik::Editor
