#pragma once
// DebugManager: captures every message of the engine's log (the game's own lines, warnings,
// errors, failed assertions, uncaught exceptions) as a time-stamped record, keeps every record of
// the run, and keeps an overall status that only escalates: Log (nothing noteworthy) -> Warning
// -> Error. Capture starts when the manager awakes and ends when it is destroyed.
//
// Events are raised synchronously from inside the log call, in subscription order: OnLogAdd once
// per record (after it was appended to `logs`), then OnStatusChange when the status changed (after
// Status() took the new value). A screen created later replays `logs`. Main thread only.
// No authored fields.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Voltrik/Managers/Manager.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Voltrik::Managers {

class DebugManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.DebugManager";

    struct Log {
        engine::LogType type = engine::LogType::Log;
        // "[HH:mm:ss] " (local time, 24-hour clock) followed by the message as it was logged.
        std::string text;
        // As the engine delivered it with the message; may be empty.
        std::string stackTrace;
    };

    // Every record of the run, in arrival order; never trimmed.
    std::vector<Log> logs;

    // Log, Warning or Error; never Assert or Exception, which count as Error.
    engine::LogType Status() const { return status_; }

    engine::Event<const Log&> OnLogAdd;
    engine::Event<engine::LogType> OnStatusChange;

    // Where time stamps take the local time from. Tests replace it to stamp a known time and
    // put back SystemLocalTime afterwards.
    static std::function<std::tm()> localTime;
    static std::tm SystemLocalTime();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Subscribed to engine::Log::messageReceived.
    void AddLog(const std::string& text, const std::string& stackTrace, engine::LogType type);

    engine::LogType status_ = engine::LogType::Log;
};

}  // namespace Voltrik::Managers
