/*
 * Gives screens their canvas set-up and passes their navigation calls on to the UI manager, which
 * owns the history. Awake finds the manager and the canvas parts; each enabling then takes over
 * the current scale and sorting order and follows resizes until disabling. Navigation can come
 * before Awake, so it goes through Manager, which looks the manager up itself.
 */
#include "Voltrik/Screens/UIScreen.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/Managers/UIManager.h"

namespace Voltrik::Screens {

void UIScreen::Reflect(engine::FieldVisitor& v) {
    v.Field("isPopup", isPopup);
    v.Field("isBlockBack", isBlockBack);
    v.Field("staticOrder", staticOrder);
}

void UIScreen::Awake() {
    uim = Managers::MainManager::GetManager<Managers::UIManager>();
    engine::GameObject* go = gameObject();
    canvas_ = go->GetComponent<engine::Canvas>();
    scaler_ = go->GetComponent<engine::CanvasScaler>();
    if (!dynamic_cast<engine::RectTransform*>(go->transform()) || !canvas_ || !scaler_)
        throw engine::InvalidOperation("[" + go->GetName() + "][UIScreen] A screen needs a rectTransform, a " +
                                       "Canvas and a CanvasScaler on its own object");
    if (uim) scaler_->scaleFactor = uim->ScaleFactor();
}

void UIScreen::OnEnable() {
    if (!uim) return;
    // A hidden screen is not subscribed, so it catches up here with any scale change it missed.
    OnResize();
    uim->OnResize.Subscribe(this, &UIScreen::OnResize);
    // Taken once per enabling from the history's length: 1 entry gives order 0, 3 entries give 2.
    // The cast comes before the subtraction, so an empty history gives -1 and does not wrap
    // around.
    if (!staticOrder && canvas_) canvas_->sortingOrder = static_cast<int>(uim->path.size()) - 1;
}

void UIScreen::OnDisable() {
    if (uim) uim->OnResize.Unsubscribe(this, &UIScreen::OnResize);
}

void UIScreen::OnResize() {
    if (uim && scaler_) scaler_->scaleFactor = uim->ScaleFactor();
}

void UIScreen::Switch(bool state) {
    // Runs while the object is still active, so an override sees the screen before it is taken
    // down.
    if (!state) OnBeforeDisable();
    gameObject()->SetActive(state);
}

// A screen that was never shown has not run its set-up yet; the history operations still need
// the manager, so they look it up on first use.
Managers::UIManager* UIScreen::Manager() {
    // A destroyed manager also reads as unset here, so it is looked up again.
    if (!uim) uim = Managers::MainManager::GetManager<Managers::UIManager>();
    if (!uim) throw engine::InvalidOperation("[" + gameObject()->GetName() + "][UIScreen] No UI manager to navigate with");
    return uim.Get();
}

void UIScreen::Open() { Manager()->Open(this); }
void UIScreen::Close() { Manager()->Close(this); }
void UIScreen::GoTo() { Manager()->GoTo(this); }
void UIScreen::Back() { Manager()->Back(false); }

}  // namespace Voltrik::Screens
