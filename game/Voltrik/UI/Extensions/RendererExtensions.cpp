/*
 * Judges visibility from a single corner count on which both tests are thresholds: 0 is not
 * visible, 1 to 3 is visible, 4 is fully visible as well. The screen size is read at each call, so
 * a resize counts from the next call on.
 */
#include "Voltrik/UI/Extensions/RendererExtensions.h"

#include <array>

#include <glm/vec3.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Voltrik::UI::Extensions {

int RendererExtensions::CountCornersVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera) {
    (void)camera;
    const auto width = static_cast<float>(engine::Screen::width);
    const auto height = static_cast<float>(engine::Screen::height);
    int count = 0;
    for (const glm::vec3& corner : rectTransform.GetWorldCorners()) {
        // Far edges are exclusive: at a width of 1920, x = 1919.5 counts and x = 1920 does not.
        if (corner.x >= 0.0f && corner.x < width && corner.y >= 0.0f && corner.y < height) ++count;
    }
    return count;
}

bool RendererExtensions::IsVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

bool RendererExtensions::IsFullyVisibleFrom(const engine::RectTransform& rectTransform, const engine::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

}  // namespace Voltrik::UI::Extensions
