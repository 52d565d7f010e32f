/*
 * Turns this object's screen rectangle into the camera's viewport, given as fractions of the
 * screen, and ties the camera's enabled state to this component's. Fit does the conversion and is
 * repeated each frame, so no resize event is needed.
 */
#include "Voltrik/UI/MapView/MapView.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace Voltrik::UI {

void MapView::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("camera", camera);
}

void MapView::OnEnable() {
    // Fitted before the camera is enabled, so it does not start with an old viewport.
    Fit();
    if (engine::Camera* c = camera.Get()) c->SetEnabled(true);
}

void MapView::OnDisable() {
    if (engine::Camera* c = camera.Get()) c->SetEnabled(false);
}

void MapView::Update() { Fit(); }

void MapView::Fit() {
    engine::Camera* c = camera.Get();
    const auto* rt = dynamic_cast<const engine::RectTransform*>(gameObject()->transform());
    if (!c || !rt || engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
    const glm::vec4 r = rt->ScreenRect();
    // Written as a negation so that a NaN size is rejected too.
    if (!(r.z > 0.0f && r.w > 0.0f)) return;
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    // On a screen 1920 wide, a rectangle at x 960 with width 480 gives 0.5 and 0.25.
    c->rect = {r.x / w, r.y / h, r.z / w, r.w / h};
}

}  // namespace Voltrik::UI
