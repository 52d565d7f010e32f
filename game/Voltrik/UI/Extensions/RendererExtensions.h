#pragma once
// RendererExtensions: whether a UI rectangle lies on the screen as a camera sees it, by its
// corners. The four world corners of the rectangle are taken to screen pixels and counted when
// 0 <= x < Screen::width and 0 <= y < Screen::height.
//
// Every canvas of this engine is a screen-space overlay: a rectangle's world corners already are
// screen pixels, drawn over whatever the camera shows, so the camera's view of them is the corner
// itself. The camera stays a parameter because visibility is always "as seen from" one: a caller
// without a camera has nothing to ask (log entries treat that as visible).
namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Voltrik::UI::Extensions {

class RendererExtensions {
public:
    // 0 to 4.
    static int CountCornersVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera);
    // At least one corner on screen.
    static bool IsVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera);
    // All four corners on screen.
    static bool IsFullyVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera);
};

}  // namespace Voltrik::UI::Extensions
