#pragma once
// DebugNotification: a panel that shows one message for a while (the debug console's error
// notice). Show(text) puts the text on the label, activates `panel`, waits `duration` seconds of
// game time (scaled: the time stands still while the game is paused) and deactivates the panel. A
// newer Show cancels the older wait, whose routine then ends quietly without touching the panel,
// so only the newest text is shown and it gets its full duration.
//
// Put the component on an object that stays active (the panel is a child it switches). Destroying
// the component cancels a pending wait: the routine ends without touching anything. Main thread.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"

namespace Voltrik::UI {

class DebugNotification : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.DebugNotification";

    // ---- authored ----
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;
    // Seconds of game time the panel stays up.
    float duration = 5.0f;

    // Started eagerly: the text is up when this returns. Forget() it (the debug screen does), or
    // await it: it ends when the panel goes down, with OperationCanceled when a newer Show
    // replaced it or the component was destroyed.
    engine::Task<> Show(std::string message);
    // Cancels the running display (if any) and makes a new cancellation source.
    void Reset();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnDestroy() override;

private:
    engine::CancellationTokenSource cts;
};

}  // namespace Voltrik::UI
