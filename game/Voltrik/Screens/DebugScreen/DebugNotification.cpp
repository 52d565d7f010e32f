/*
 * Shows a message on a panel and hides it after a delay, as a coroutine. Each Show first cancels
 * the source its predecessor waits on, so at most one wait is left to hide the panel.
 */
#include "Voltrik/Screens/DebugScreen/DebugNotification.h"

#include "engine/reflect/FieldRule.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/task/Awaiters.h"

namespace Voltrik::UI {

void DebugNotification::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("panel", panel);
    v.Field("text", text);
    v.Field("duration", duration, engine::FieldRule::NonNegative());
}

void DebugNotification::Reset() {
    cts.Cancel();
    // A cancelled source stays cancelled, so a token from the old one would end the next wait at
    // once.
    cts = engine::CancellationTokenSource();
}

void DebugNotification::OnDestroy() { cts.Cancel(); }

engine::Task<> DebugNotification::Show(std::string message) {
    Reset();
    const engine::CancellationToken token = cts.Token();
    // The component may be gone when the wait ends, so this local reference is tested before a
    // member is touched.
    const engine::Ref<DebugNotification> self(this);
    if (engine::Text* label = text.Get()) label->SetText(message);
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    // A replaced or destroyed display ends here with OperationCanceled, which a forgotten task
    // does not log.
    co_await engine::Delay(static_cast<double>(duration) * 1000.0, token);
    if (!self) co_return;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

}  // namespace Voltrik::UI
