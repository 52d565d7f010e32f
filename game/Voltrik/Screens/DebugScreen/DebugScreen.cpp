#include "Voltrik/Screens/DebugScreen/DebugScreen.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Managers/MainManager.h"

namespace Voltrik::Screens {

void DebugScreen::Reflect(engine::FieldVisitor& v) {
    UIScreen::Reflect(v);
    v.Field("window", window);
    v.Field("logs", logs);
    v.Field("notification", notification);
    v.Field("switchButton", switchButton);
    v.Field("statusText", statusText);
}

void DebugScreen::Awake() {
    debug_ = Managers::MainManager::GetManager<Managers::DebugManager>();
    if (Managers::DebugManager* manager = debug_.Get()) {
        // By index: a record logged while replaying is appended, and replayed in its turn.
        for (std::size_t i = 0; i < manager->logs.size(); ++i) {
            const Managers::DebugManager::Log record = manager->logs[i];
            AddLog(record);
        }
        manager->OnLogAdd.Subscribe(this, &DebugScreen::AddLog);
        manager->OnStatusChange.Subscribe(this, &DebugScreen::UpdateStatus);
        // Shown last: a record logged while replaying may already have raised it.
        UpdateStatus(manager->Status());
    }
    if (engine::Button* b = switchButton.Get()) b->onClick.Subscribe(this, &DebugScreen::SwitchWindow);
    UIScreen::Awake();
}

void DebugScreen::OnDestroy() {
    if (Managers::DebugManager* manager = debug_.Get()) {
        manager->OnLogAdd.Unsubscribe(this, &DebugScreen::AddLog);
        manager->OnStatusChange.Unsubscribe(this, &DebugScreen::UpdateStatus);
    }
    if (engine::Button* b = switchButton.Get()) b->onClick.Unsubscribe(this, &DebugScreen::SwitchWindow);
}

void DebugScreen::OpenWindow() {
    if (engine::GameObject* w = window.Get(); w && !w->activeSelf()) w->SetActive(true);
}

void DebugScreen::CloseWindow() {
    if (engine::GameObject* w = window.Get(); w && w->activeSelf()) w->SetActive(false);
}

void DebugScreen::SwitchWindow() {
    if (engine::GameObject* w = window.Get()) w->SetActive(!w->activeSelf());
}

void DebugScreen::UpdateStatus(engine::LogType status) {
    engine::Text* label = statusText.Get();
    if (!label) return;
    switch (status) {
        case engine::LogType::Error: label->SetText(StatusError); break;
        case engine::LogType::Warning: label->SetText(StatusWarning); break;
        default: label->SetText(StatusFine); break;
    }
}

// Runs inside the engine's log call: whatever goes wrong stays here, or the code that logged
// would see it thrown.
void DebugScreen::AddLog(const Managers::DebugManager::Log& log) {
    if (adding_) {
        pending_.push_back(log);
    } else {
        adding_ = true;
        ShowInList(log);
        while (!pending_.empty()) {
            const Managers::DebugManager::Log next = pending_.front();
            pending_.erase(pending_.begin());
            ShowInList(next);
        }
        adding_ = false;
    }
    if (log.type != engine::LogType::Error && log.type != engine::LogType::Exception) return;
    if (UI::DebugNotification* panel = notification.Get()) panel->Show(log.text).WithName("DebugNotification.Show").Forget();
}

void DebugScreen::ShowInList(const Managers::DebugManager::Log& log) {
    UI::Logs* list = logs.Get();
    if (!list) return;
    try {
        list->Add(log);
    } catch (const std::exception& e) {
        if (listFailed_) return;
        listFailed_ = true;
        // Logged from inside the log call: the record comes back here as pending and is tried
        // once more, quietly.
        engine::Log::Error(std::string("[DebugScreen] The log list cannot show records: ") + e.what());
    }
}

}  // namespace Voltrik::Screens
