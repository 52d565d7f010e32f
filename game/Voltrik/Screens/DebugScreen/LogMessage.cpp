/*
 * Fills one log entry and swaps its content for an empty slot of equal height while it is off
 * screen. Init writes the labels and sets isReady, without which Update does nothing. From then on
 * Update compares visibility with the active state of `inner` and acts only when they differ.
 */
#include "Voltrik/Screens/DebugScreen/LogMessage.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"
#include "Voltrik/UI/Extensions/RendererExtensions.h"

namespace Voltrik::UI {

void LogMessage::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("rectTransform", rectTransform);
    v.Field("layoutElement", layoutElement);
    v.Field("inner", inner);
    v.Field("button", button);
    v.Field("text", text);
    v.Field("stackTrace", stackTrace);
    v.Field("isReady", isReady);
}

void LogMessage::Init(const Managers::DebugManager::Log& log) {
    if (engine::Text* label = text.Get()) {
        label->SetText(log.text);
        if (log.type == engine::LogType::Error || log.type == engine::LogType::Exception) {
            label->SetColor(ErrorColor);
        } else if (log.type == engine::LogType::Warning) {
            label->SetColor(WarningColor);
        }
    }
    if (engine::Text* trace = stackTrace.Get()) trace->SetText(log.stackTrace.empty() ? NoStackTrace : log.stackTrace);
    isReady = true;
}

void LogMessage::OnEnable() {
    // Remembers the button actually subscribed, so OnDisable unsubscribes that one even if
    // `button` has been reassigned since.
    wired_ = button;
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, &LogMessage::SwitchStackTrace);
}

void LogMessage::OnDisable() {
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &LogMessage::SwitchStackTrace);
    wired_ = nullptr;
}

void LogMessage::SwitchStackTrace() {
    if (engine::Text* trace = stackTrace.Get()) trace->gameObject()->SetActive(!trace->gameObject()->activeSelf());
}

bool LogMessage::IsVisible() const {
    const engine::Camera* camera = Managers::MainManager::Camera();
    const engine::RectTransform* rt = rectTransform.Get();
    // Without its own rectangle the entry counts as visible too, so it is never hidden by mistake.
    if (!camera || !rt) return true;
    return Extensions::RendererExtensions::IsVisibleFrom(*rt, *camera);
}

void LogMessage::Update() {
    if (!isReady) return;
    engine::RectTransform* content = inner.Get();
    if (!content) return;
    const bool visible = IsVisible();
    if (visible == content->gameObject()->activeSelf()) return;
    if (engine::LayoutElement* element = layoutElement.Get()) {
        const engine::RectTransform* rt = rectTransform.Get();
        // The height is read while the content is still active, before the layout can shrink. An
        // entry 120 units high that leaves the screen gets a minimum of 120, and 0 again when it
        // returns.
        element->minHeight = visible || !rt ? 0.0f : rt->Rect().w;
    }
    content->gameObject()->SetActive(visible);
}

}  // namespace Voltrik::UI
