/*
 * Writes each message to a C stream, then hands its text, trace and type to the subscribers of
 * messageReceived. The logging calls all end in Emit, which picks the stream from two file-wide
 * settings. A trace passed to Write is printed too, while those of errors, asserts and exceptions
 * reach subscribers only.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Exceptions.h"

namespace engine {

Event<const std::string&, const std::string&, LogType> Log::messageReceived;

namespace {
bool stderrEnabled = true;
std::FILE* output = nullptr;
}

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value that is none of the enumerators.
    return "Log";
}

void Log::Info(const std::string& text) { Write(LogType::Log, text); }
void Log::Warning(const std::string& text) { Write(LogType::Warning, text); }
void Log::Error(const std::string& text) { Emit(LogType::Error, text, StackTrace::Capture(1).ToString(), false); }
void Log::AssertFailed(const std::string& text) {
    Emit(LogType::Assert, text, StackTrace::Capture(1).ToString(), false);
}

// An engine exception supplies its own class name and recorded trace. Others are logged as
// "System.Exception: <what>", and wherever no trace was recorded, the stack of this call stands
// in.
void Log::Exception(const std::exception& e) {
    const auto* ours = dynamic_cast<const engine::Exception*>(&e);
    std::string name = ours ? ours->TypeName() : "System.Exception";
    const StackTrace trace = ours && !ours->Trace().Empty() ? ours->Trace() : StackTrace::Capture(1);
    Emit(LogType::Exception, name + ": " + e.what(), trace.ToString(), false);
}

void Log::SetStderrEnabled(bool enabled) { stderrEnabled = enabled; }
void Log::SetOutput(std::FILE* file) { output = file; }

void Log::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    Emit(type, text, stackTrace, true);
}

void Log::Emit(LogType type, const std::string& text, const std::string& stackTrace, bool printTrace) {
    // A file that is set wins even with stderr disabled. With neither, nothing is printed but
    // subscribers are still called.
    std::FILE* out = output != nullptr ? output : stderrEnabled ? stderr : nullptr;
    if (out != nullptr) {
        if (type == LogType::Log) {
            std::fprintf(out, "%s\n", text.c_str());
        } else {
            std::fprintf(out, "%s: %s\n", LogTypeName(type), text.c_str());
        }
        if (printTrace && !stackTrace.empty()) std::fprintf(out, "%s\n", stackTrace.c_str());
        // A log file is read after a crash too; stderr is unbuffered already.
        if (output != nullptr) std::fflush(output);
    }
    messageReceived.Invoke(text, stackTrace, type);
}

}  // namespace engine
