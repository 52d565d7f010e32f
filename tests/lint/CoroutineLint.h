#pragma once
// CoroutineLint: a token-level scan for the coroutine forms GCC 12 miscompiles. It is not a
// parser: it blanks comments and literals, matches brackets and reads the tokens around each
// `co_await`, `co_return` and `co_yield`. It errs on the strict side; code it flags is rewritten
// into the plain form (bind the await to a variable first, name the lambda first, take the
// parameter by value) rather than taught to the lint.
//
// Findings (rule ids):
//   co_await-in-condition        co_await in the condition of if / while / for / switch (the
//                                init-statement of if / switch / for may await)
//   co_await-in-braced-init      co_await inside a braced initializer or initializer list
//   closure-in-co_await          a lambda capturing by copy created in a full expression that
//                                contains co_await
//   const-ref-coroutine-param    a coroutine (function or lambda) taking a `const T&` parameter
//   capturing-coroutine-lambda   a coroutine lambda with a capture list
#include <filesystem>
#include <string>
#include <vector>

namespace voltrik_test {

struct LintFinding {
    std::string file;
    int line = 0;
    std::string rule;

    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + rule; }
};

// Scans one translation unit's text; `file` is only copied into the findings.
std::vector<LintFinding> LintCoroutineSource(const std::string& source, const std::string& file);

// Scans every C++ source and header under `root`/`folder` for each folder; missing folders are
// skipped. File names in the findings are relative to `root`.
std::vector<LintFinding> LintCoroutineTree(const std::filesystem::path& root, const std::vector<std::string>& folders);

}  // namespace voltrik_test
