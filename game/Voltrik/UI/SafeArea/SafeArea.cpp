/*
 * Converts the UI manager's safe area into anchor fractions for this object's rectangle. Enabling
 * looks up the manager, subscribes Fit to its resize event and fits once at once; disabling
 * unsubscribes from that same manager.
 */
#include "Voltrik/UI/SafeArea/SafeArea.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::UI {

void SafeArea::OnEnable() {
    uim_ = Managers::MainManager::GetManager<Managers::UIManager>();
    if (Managers::UIManager* uim = uim_.Get()) uim->OnResize.Subscribe(this, &SafeArea::Fit);
    Fit();
}

void SafeArea::OnDisable() {
    if (Managers::UIManager* uim = uim_.Get()) uim->OnResize.Unsubscribe(this, &SafeArea::Fit);
    uim_ = nullptr;
}

void SafeArea::Fit() {
    auto* rt = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    if (!rt) return;
    // These full-range anchors remain when there is no manager or a size is not positive.
    glm::vec2 lo{0.0f, 0.0f};
    glm::vec2 hi{1.0f, 1.0f};
    if (const Managers::UIManager* uim = uim_.Get()) {
        const glm::vec2 size = uim->ScaledSize();
        const glm::vec4 safe = uim->ScaledSafeArea();
        if (size.x > 0.0f && size.y > 0.0f && safe.z > 0.0f && safe.w > 0.0f) {
            // Clamped: a safe area reaching past the screen would push controls off it.
            lo = glm::clamp(glm::vec2(safe.x, safe.y) / size, 0.0f, 1.0f);
            // The lower bound is lo, so the rectangle cannot turn inside out. A 1000 wide screen
            // with a safe area at x 50 and width 900 gives anchors 0.05 and 0.95.
            hi = glm::clamp(glm::vec2(safe.x + safe.z, safe.y + safe.w) / size, lo, glm::vec2(1.0f));
        }
    }
    rt->anchorMin = lo;
    rt->anchorMax = hi;
    rt->anchoredPosition = {0.0f, 0.0f};
    // With the offsets at zero, the anchors alone decide the rectangle.
    rt->sizeDelta = {0.0f, 0.0f};
}

}  // namespace Voltrik::UI
