/*
 * Keeps a stack of screens with their saved states and derives the interface scale from the
 * window. Awake indexes the screens and computes the first scale; Update recomputes it when the
 * window changes and then tells listeners. Opening a screen saves the state of the one below, and
 * going back pops the top and restores that state, so navigation relies on the two staying paired.
 */
#include "Voltrik/Managers/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Screens/LoadingScreen.h"

namespace Voltrik::Managers {

using Screens::IScreen;

void UIManager::Reflect(engine::FieldVisitor& v) {
    v.Field("baseDpi", baseDpi);
    v.Field("baseSize", baseSize);
    v.Field("maxSize", maxSize);
    v.Field("rootObject", rootObject);
    v.Field("overlay", overlay);
}

void UIManager::Awake() {
    screens_.clear();
    path.clear();
    if (!rootObject) rootObject = gameObject();
    for (Screens::UIScreen* screen : rootObject->GetComponentsInChildren<Screens::UIScreen>(true)) {
        // Dereferencing gives the screen's runtime class, the same key GetScreen looks up; a base
        // class would not find it.
        const std::type_index type = typeid(*screen);
        if (!screens_.emplace(type, engine::Ref<Screens::UIScreen>(screen)).second)
            throw engine::InvalidOperation("[UIManager] Two screens of type \"" + screen->GetClassName() +
                                           "\" under the UI root; each screen class may be present once");
    }
    // Remembering the starting size keeps the first Update from raising OnResize when nothing has
    // changed.
    resolution_ = glm::vec2(engine::Screen::width, engine::Screen::height);
    fullscreen_ = engine::Screen::fullScreen;
    Resize();
}

void UIManager::Update() {
    const glm::vec2 now(engine::Screen::width, engine::Screen::height);
    if (now == resolution_ && engine::Screen::fullScreen == fullscreen_) return;
    resolution_ = now;
    fullscreen_ = engine::Screen::fullScreen;
    Resize();
    OnResize.Invoke();
}

void UIManager::Resize() {
    const float w = static_cast<float>(engine::Screen::width);
    const float h = static_cast<float>(engine::Screen::height);
    // A platform that does not know its density reports 0: count it as the base density.
    const float dpi = std::isfinite(engine::Screen::dpi) && engine::Screen::dpi > 0.0f ? engine::Screen::dpi
                                                                                       : static_cast<float>(baseDpi);
    const float d = dpi / static_cast<float>(baseDpi);
    // The short side in density-independent units. A 1920x1080 window at base density gives 1080,
    // above 800, so k is 1.35 and the scaled short side is exactly 800. At twice the base density
    // it gives 540, within the limits, so k stays 1 and the scale is 2.
    const float s = std::min(w / d, h / d);
    float k = 1.0f;
    if (s < static_cast<float>(baseSize)) {
        k = s / static_cast<float>(baseSize);
    } else if (s > static_cast<float>(maxSize)) {
        k = s / static_cast<float>(maxSize);
    }
    scaleFactor_ = d * k;
    scaledSize_ = glm::vec2(w / scaleFactor_, h / scaleFactor_);
    scaledSafeArea_ = engine::Screen::safeArea / scaleFactor_;
}

void UIManager::Open(IScreen* screen) {
    if (!path.empty()) {
        IScreen* top = path.back().screen();
        if (top == screen) return;
        // A popup never stays beneath a newly opened screen. The forced Back ignores its block and
        // restores the screen below, which then becomes the top handled next. A popup that is the
        // only entry survives, since Back keeps the last one.
        if (top && top->IsPopup()) {
            Back(true);
            top = path.empty() ? nullptr : path.back().screen();
        }
        if (top) {
            // State is taken while the screen is still on; under a popup it stays visible.
            path.back().data = top->GetState();
            if (!screen->IsPopup()) top->Switch(false);
        }
    }
    path.emplace_back(screen);
    screen->Switch(true);
}

void UIManager::Close(IScreen* screen) {
    // Only the entry is dropped: the screen below is not switched on or given its state, unlike in
    // Back. A screen outside the history is still switched off.
    auto it = std::find_if(path.begin(), path.end(), [screen](const Screens::PathItem& p) { return p.screen() == screen; });
    if (it != path.end()) path.erase(it);
    screen->Switch(false);
}

void UIManager::Back(bool force) {
    if (path.size() < 2) return;
    IScreen* top = path.back().screen();
    if (top && top->IsBlockBack() && !force) return;
    path.pop_back();
    if (top) top->Switch(false);
    Screens::PathItem& below = path.back();
    if (IScreen* s = below.screen()) {
        s->SetState(below.data);
        s->Switch(true);
    }
}

void UIManager::GoTo(IScreen* screen) {
    const bool inHistory =
        std::any_of(path.rbegin(), path.rend(), [screen](const Screens::PathItem& p) { return p.screen() == screen; });
    if (!inHistory) {
        Open(screen);
        return;
    }
    // Each step is an unforced Back, so screens between the top and the target are restored and
    // shown briefly on the way down.
    while (!path.empty() && path.back().screen() != screen) {
        const std::size_t before = path.size();
        Back(false);
        // A blocking screen above the target (or the bottom reached) stops the walk.
        if (path.size() == before) break;
    }
}

void UIManager::SwitchOverlay(bool state) {
    if (overlay) overlay->Switch(state);
}

}  // namespace Voltrik::Managers
