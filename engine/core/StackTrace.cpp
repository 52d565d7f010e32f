/*
 * Records return addresses when asked and turns them into text only in ToString. Capture drops its
 * own frame and the caller's skipped ones; ToString asks the dynamic linker for each address's
 * module and function. Without glibc's facilities both compile to empty results.
 */
#include "engine/core/StackTrace.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__GLIBC__) && __has_include(<execinfo.h>) && __has_include(<dlfcn.h>) && __has_include(<cxxabi.h>)
// The test follows the standard includes because __GLIBC__ is defined by the C library's headers,
// not by the compiler.
#define ENGINE_STACK_TRACES 1
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#endif

namespace engine {

StackTrace StackTrace::Capture(std::size_t skip) {
    StackTrace trace;
#ifdef ENGINE_STACK_TRACES
    // The 8 spare slots make up for dropped frames: of 40, one is Capture's, so a skip of up to 7
    // can still leave a full 32.
    std::array<void*, MaxFrames + 8> raw{};
    const int got = backtrace(raw.data(), static_cast<int>(raw.size()));
    const std::size_t first = 1 + skip;  // Capture's own frame
    for (std::size_t i = first; i < static_cast<std::size_t>(got > 0 ? got : 0) && trace.count_ < MaxFrames; ++i)
        trace.frames_[trace.count_++] = raw[i];
#else
    (void)skip;
#endif
    return trace;
}

std::string StackTrace::ToString() const {
    std::string out;
#ifdef ENGINE_STACK_TRACES
    for (std::size_t i = 0; i < count_; ++i) {
        Dl_info info{};
        std::string function;
        std::string module = "?";
        if (dladdr(frames_[i], &info) != 0) {
            if (info.dli_fname) {
                module = info.dli_fname;
                const std::size_t slash = module.find_last_of('/');
                if (slash != std::string::npos) module = module.substr(slash + 1);
            }
            if (info.dli_sname) {
                int status = -1;
                const std::unique_ptr<char, void (*)(void*)> demangled(
                    abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
                // Plain C names don't demangle and are used as they are.
                function = status == 0 && demangled ? demangled.get() : info.dli_sname;
            }
        }
        if (function.empty()) {
            // Not exported: the offset into its module still lets addr2line find it.
            const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            const auto at = reinterpret_cast<std::uintptr_t>(frames_[i]);
            char offset[32];
            std::snprintf(offset, sizeof offset, "+0x%zx", static_cast<std::size_t>(at - base));
            function = offset;
        }
        if (!out.empty()) out += '\n';
        out += "  at " + function + " (" + module + ")";
    }
#endif
    return out;
}

}  // namespace engine
