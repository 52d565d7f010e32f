#pragma once
// The engine's log. Every message goes to stderr (or the file given to SetOutput) and to the
// main-thread message callback (`Log::messageReceived`), which the game's debug manager subscribes
// to. Errors and failed assertions carry the stack of their call, and exceptions the stack where
// they were thrown (ours) or caught (others); those traces go to the callback only, so stderr stays
// one line per message.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Log {
public:
    // Raised on the main thread for every message: text, stack trace (may be empty), type.
    static Event<const std::string&, const std::string&, LogType> messageReceived;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void AssertFailed(const std::string& text);
    // Logs a caught exception as an `Exception` record: "<class>: <message>".
    static void Exception(const std::exception& e);
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = {});

    // Stops copying messages to stderr (tests that provoke errors on purpose keep their output short).
    static void SetStderrEnabled(bool enabled);
    // Writes the messages to `file` in place of stderr (whether or not that is enabled), each one
    // flushed as it is logged; null goes back to stderr. The caller keeps the file open for as long
    // as it is set.
    static void SetOutput(std::FILE* file);

private:
    static void Emit(LogType type, const std::string& text, const std::string& stackTrace, bool printTrace);
};

}  // namespace engine
