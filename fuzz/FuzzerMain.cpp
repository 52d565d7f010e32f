// libFuzzer's entry points for one target, chosen at build time (VOLTRIK_FUZZ_TARGET).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "FuzzTarget.h"
#include "engine/core/Exceptions.h"

namespace {
const VoltrikFuzz::FuzzTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = VoltrikFuzz::FindTarget(VOLTRIK_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target \"%s\"\n", VOLTRIK_FUZZ_TARGET);
        std::abort();
    }
    VoltrikFuzz::PrepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        target->run(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const engine::Exception& e) {
        // Abort so libFuzzer keeps the input: only the reader's own error counts as a refusal.
        std::fprintf(stderr, "uncaught %s: %s\n", e.TypeName(), e.what());
        std::abort();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uncaught %s: %s\n", typeid(e).name(), e.what());
        std::abort();
    }
    return 0;
}
