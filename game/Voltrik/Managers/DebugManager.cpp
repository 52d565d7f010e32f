/*
 * Stamps each engine log message with the local time, stores it, passes it on to listeners and
 * raises the overall status when the message is worse than the status so far. Awake and OnDestroy
 * bracket the capture by subscribing and unsubscribing AddLog.
 */
#include "Voltrik/Managers/DebugManager.h"

#include <cstdio>

namespace Voltrik::Managers {

std::function<std::tm()> DebugManager::localTime = &DebugManager::SystemLocalTime;

std::tm DebugManager::SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The two platform functions take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

void DebugManager::Awake() { engine::Log::messageReceived.Subscribe(this, &DebugManager::AddLog); }

void DebugManager::OnDestroy() { engine::Log::messageReceived.Unsubscribe(this, &DebugManager::AddLog); }

void DebugManager::AddLog(const std::string& text, const std::string& stackTrace, engine::LogType type) {
    const std::tm now = localTime();
    // A stamp such as "[09:05:07] " takes 11 characters plus the terminator.
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d] ", now.tm_hour, now.tm_min, now.tm_sec);

    // Handlers get a record of their own: one that logs again would grow `logs` under a
    // reference into it.
    const Log record{type, stamp + text, stackTrace};
    logs.push_back(record);
    OnLogAdd.Invoke(record);

    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            // The status is tested first so that OnStatusChange is raised on a change only: a
            // second error in a row finds Error and stays silent.
            if (status_ == engine::LogType::Warning || status_ == engine::LogType::Log) {
                status_ = engine::LogType::Error;
                OnStatusChange.Invoke(status_);
            }
            break;
        case engine::LogType::Warning:
            if (status_ == engine::LogType::Log) {
                status_ = engine::LogType::Warning;
                OnStatusChange.Invoke(status_);
            }
            break;
        case engine::LogType::Log:
            break;
    }
}

}  // namespace Voltrik::Managers
