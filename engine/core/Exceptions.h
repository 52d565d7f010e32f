#pragma once
// The error classes of the engine and the game. Every failure is one of these exceptions; the
// message is the text a player or developer reads in the log, as it stands.
#include "engine/core/StackTrace.h"
#include <stdexcept>
#include <string>

namespace engine {

// Base of every engine error. `TypeName()` is the class's full name, used when a failure is logged.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), trace_(StackTrace::Capture(1)) {}
    virtual const char* TypeName() const noexcept { return "System.Exception"; }
    // Where it was made (thrown); empty where the platform cannot walk the stack.
    const StackTrace& Trace() const noexcept { return trace_; }

private:
    StackTrace trace_;
};

// A call that is not valid in the object's current state (missing manager, second instance, ...).
class InvalidOperation : public Exception {
public:
    explicit InvalidOperation(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.InvalidOperationException"; }
};

// An argument outside the range a call accepts.
class ArgumentOutOfRange : public Exception {
public:
    explicit ArgumentOutOfRange(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.ArgumentOutOfRangeException"; }
};

// A key that a map or table does not hold.
class KeyNotFound : public Exception {
public:
    explicit KeyNotFound(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.Collections.Generic.KeyNotFoundException"; }
};

// Text that does not parse as the requested type.
class Format : public Exception {
public:
    explicit Format(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.FormatException"; }
};

// A number outside the range of the requested type.
class Overflow : public Exception {
public:
    explicit Overflow(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.OverflowException"; }
};

// An object that is not of the requested type.
class InvalidCast : public Exception {
public:
    explicit InvalidCast(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.InvalidCastException"; }
};

// A wait that ended because its cancellation token was cancelled.
class OperationCanceled : public Exception {
public:
    explicit OperationCanceled(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "System.OperationCanceledException"; }
};

// Bad content: a missing or malformed file, an unknown type or field, a dangling reference.
// The message names the file and, where there is one, the field.
class ContentError : public Exception {
public:
    explicit ContentError(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "Engine.ContentError"; }
};

}  // namespace engine
