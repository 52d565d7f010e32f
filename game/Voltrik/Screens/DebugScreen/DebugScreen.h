#pragma once
// DebugScreen: the debug console, a screen drawn over every other one (it keeps its authored
// sorting order) and outside the history: the start-up sequence shows it when the configuration
// says "console", and the root object keeps it following that value.
//
// It shows the overall log status on `statusText` (✅ nothing noteworthy, ⚠️ a warning, ⛔️ an
// error; it never goes back during a run), lists every captured record in `logs`, and shows the
// text of each error or exception on `notification`. `switchButton` opens and closes `window`,
// the log window, which starts as authored.
//
// At its set-up (its first activation) it takes the DebugManager, shows its status, replays every
// record logged so far in order, and from then on follows both of its events, also while hidden;
// destroying it undoes the subscriptions. Every authored reference may be absent; the screen uses
// the parts it has. A record that the list cannot show is still counted in the status and
// notified; the first such failure is logged once.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "Voltrik/Managers/DebugManager.h"
#include "Voltrik/Screens/DebugScreen/DebugNotification.h"
#include "Voltrik/Screens/DebugScreen/Logs.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {

class DebugScreen : public UIScreen {
public:
    static constexpr const char* ClassName = "Voltrik.Screens.DebugScreen";
    static constexpr const char* StatusFine = "✅";
    static constexpr const char* StatusWarning = "⚠️";
    static constexpr const char* StatusError = "⛔️";

    // ---- authored ----
    // The log window.
    engine::Ref<engine::GameObject> window;
    engine::Ref<UI::Logs> logs;
    engine::Ref<UI::DebugNotification> notification;
    engine::Ref<engine::Button> switchButton;
    engine::Ref<engine::Text> statusText;

    // Activates the window if it is inactive.
    void OpenWindow();
    // Deactivates the window if it is active.
    void CloseWindow();
    // Flips the window's active state.
    void SwitchWindow();

    // The DebugManager found at set-up; null before it or without a root object.
    Managers::DebugManager* debug() const { return debug_.Get(); }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateStatus(engine::LogType status);
    void AddLog(const Managers::DebugManager::Log& log);
    void ShowInList(const Managers::DebugManager::Log& log);

    engine::Ref<Managers::DebugManager> debug_;
    // Records that arrived while an entry was being made (a log written from inside Add).
    std::vector<Managers::DebugManager::Log> pending_;
    bool adding_ = false;
    bool listFailed_ = false;
};

}  // namespace Voltrik::Screens
