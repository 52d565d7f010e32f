#pragma once
// Camera: a view of the scene from its object's transform, looking along its +z axis, with +x to
// the right and +y up. Every enabled camera in a loaded scene is drawn by the RenderPipeline each
// frame, in increasing `depth`, into its targetTexture or the screen (inside `rect`).
//
// Screen points are in pixels of the camera's target with the origin at the bottom-left; their z
// is the distance in front of the camera along its view axis. All the projection math works
// without a GL context: it needs only the target size (the render texture's, else
// Screen::width x Screen::height).
#include <array>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/reflect/EnumEntry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

inline std::span<const EnumEntry> EnumEntries(CameraClearFlags) {
    static constexpr std::array<EnumEntry, 3> e{{{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}}};
    return e;
}

class Camera : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.Camera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Lower depths draw first; a camera drawn later with clearFlags Depth overlays the earlier.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    // The part of the target drawn into, as fractions: x, y (bottom-left), width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Layers drawn: bit n for layer n.
    int cullingMask = -1;
    // Draws into this texture instead of the screen when set (set in code).
    Ref<RenderTexture> targetTexture;

    // The drawn rectangle in pixels of the target: x, y, width, height.
    glm::vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to the camera's space (+z forward, left-handed), ignoring the object's scale.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space to clip space (depth -1 at the near plane, 1 at the far plane).
    glm::mat4 projectionMatrix() const;
    glm::mat4 ProjectionMatrix(float aspectRatio) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& position) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& position) const;
    // Like screen points, but x and y in fractions of the drawn rectangle (0 to 1).
    glm::vec3 WorldToViewportPoint(const glm::vec3& position) const;
    // The ray from the near plane through a screen point (z, if given, is ignored).
    Ray ScreenPointToRay(const glm::vec2& position) const;
    Ray ScreenPointToRay(const glm::vec3& position) const;

    // The first enabled camera whose object is named "Main Camera", else the first enabled
    // camera, else null.
    static Camera* main();
    // The enabled cameras of loaded scenes, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // allCameras into a list the caller keeps (no allocation once it has grown).
    static void GetAllCameras(std::vector<Camera*>& out);

    // Renderer use: the drawn rectangle for a target of the given size.
    glm::vec4 PixelRectFor(int targetWidth, int targetHeight) const;

    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 TargetSize() const;
};

}  // namespace engine
