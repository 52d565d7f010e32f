// The coroutine lint: first on small snippets, to show what it flags and what it lets through,
// then over the engine, game and tool sources, where it must find nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lint/CoroutineLint.h"

namespace voltrik_test {
namespace {

// One row of the table below. The name becomes part of the gtest test name, so it has to be unique
// within the suite and made of letters, digits or underscores.
struct LintCase {
    const char* name;
    const char* source;
    // An empty list means the snippet must pass without findings.
    std::vector<std::string> expected;  // "line: rule", in line order
};

// Leaves the file name out, because the snippets share one made-up name. The order is kept as the
// lint returns it, by line and then by rule id, so expected lists must be written in that order.
std::vector<std::string> Describe(const std::vector<LintFinding>& findings) {
    std::vector<std::string> lines;
    for (const LintFinding& f : findings) lines.push_back(std::to_string(f.line) + ": " + f.rule);
    return lines;
}

// gtest prints a parameter into the listed test name; without this it prints the struct's bytes,
// pointers included, so the names would change from one build to the next.
void PrintTo(const LintCase& c, std::ostream* out) { *out << c.name; }

// Needs no state of its own: the lint is a plain function, and the parameter brings both the input
// and the expected result.
class CoroutineLintTest : public ::testing::TestWithParam<LintCase> {};

// Compares whole lists, so a missing finding, an extra one and one on the wrong line all fail. The
// clean snippets therefore guard against false alarms as firmly as the others guard against gaps.
TEST_P(CoroutineLintTest, FlagsExactlyTheBrokenForms) {
    const LintCase& c = GetParam();
    // The snippet is printed on failure, since the test name alone does not show which line was
    // misread.
    EXPECT_EQ(Describe(LintCoroutineSource(c.source, "snippet.cpp")), c.expected) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, CoroutineLintTest,
    ::testing::Values(
        // ---- rule: no co_await in a condition
        LintCase{"AwaitInIfCondition",
                 "Task<> F() {\n"
                 "    if (co_await Ready()) co_return;\n"
                 "}\n",
                 {"2: co_await-in-condition"}},
        LintCase{"AwaitInWhileAndDoWhileConditions",
                 "Task<> F() {\n"
                 "    while (!co_await Done()) {}\n"
                 "    do { Step(); } while (co_await More());\n"
                 "}\n",
                 {"2: co_await-in-condition", "3: co_await-in-condition"}},
        LintCase{"AwaitInForConditionAndRange",
                 "Task<> F() {\n"
                 "    for (int i = 0; co_await Keep(i); ++i) {}\n"
                 "    for (int x : co_await Items()) {}\n"
                 "}\n",
                 {"2: co_await-in-condition", "3: co_await-in-condition"}},
        LintCase{"AwaitInSwitchAndIfConstexpr",
                 "Task<> F() {\n"
                 "    switch (co_await Mode()) { default: break; }\n"
                 "    if constexpr (true) { if (x && co_await Y()) {} }\n"
                 "}\n",
                 {"2: co_await-in-condition", "3: co_await-in-condition"}},
        LintCase{"AwaitBoundBeforeTheConditionIsFine",
                 "Task<> F() {\n"
                 "    bool ready = co_await Ready();\n"
                 "    if (ready) co_return;\n"
                 "    if (auto v = co_await Value(); v > 2) co_return;\n"
                 "    switch (int m = co_await Mode(); m) { default: break; }\n"
                 "    for (auto list = co_await Items(); bool more = !list.empty();) { (void)more; }\n"
                 "    while (true) { co_await NextFrame(); }\n"
                 "}\n",
                 {}},
        // ---- rule: no co_await inside braced initializers
        LintCase{"AwaitInsideBracedInitializers",
                 "Task<> F() {\n"
                 "    Pair p{co_await A(), 2};\n"
                 "    std::vector<int> v = {1, co_await B()};\n"
                 "    Use(Point{Scale(co_await C())});\n"
                 "    co_return {co_await D()};\n"
                 "}\n",
                 {"2: co_await-in-braced-init", "3: co_await-in-braced-init", "4: co_await-in-braced-init",
                  "5: co_await-in-braced-init"}},
        LintCase{"BlocksAreNotInitializers",
                 "namespace game::ui {\n"
                 "struct Fader : Base<int> {\n"
                 "    Task<> Run() const { co_await NextFrame(); }\n"
                 "    auto Go() -> Task<int> { int x = co_await A(); co_return x; }\n"
                 "    Task<> Loop() { for (;;) { co_await NextFrame(); } }\n"
                 "    Task<> Choose(int m) { switch (m) { case 1: { co_await NextFrame(); break; } } }\n"
                 "    Task<> Guard() { try { co_await A(); } catch (...) { Log(); } }\n"
                 "    Task<> Nested() { { co_await A(); } }\n"
                 "};\n"
                 "}\n",
                 {}},
        LintCase{"OrdinaryAwaitsAreFine",
                 "Task<> F(CancellationToken token) {\n"
                 "    auto [ok, value] = co_await TryLoad();\n"
                 "    co_await Delay(500, {});\n"
                 "    Task<> child = Spawn(Options{2, 3});\n"
                 "    co_await std::move(child);\n"
                 "    Holder h{[]() -> Task<> { co_await NextFrame(); }};\n"
                 "    co_return;\n"
                 "}\n",
                 {}},
        // ---- rule: name closures before the co_await expression
        LintCase{"ClosureCapturingByCopyInsideTheAwaitExpression",
                 "Task<> F(std::string name) {\n"
                 "    co_await EveryFrame([name](float t) { return Show(name, t); });\n"
                 "    co_await WaitUntil([this] { return ready_; });\n"
                 "    co_await WaitUntil([&] { return ready; });\n"
                 "    auto named = [name] { return Check(name); };\n"
                 "    co_await WaitUntil(named);\n"
                 "}\n",
                 {"2: closure-in-co_await"}},
        // ---- rule: coroutine parameters by value
        LintCase{"ConstReferenceParametersOfCoroutines",
                 "Task<> Load(const std::string& path, int tries) { co_await Read(path); }\n"
                 "Task<int> Score(std::string const& name) {\n"
                 "    co_return Lookup(name);\n"
                 "}\n"
                 "auto sum = [](const Values& v) -> Task<int> { co_return Total(v); };\n",
                 {"1: const-ref-coroutine-param", "2: const-ref-coroutine-param", "5: const-ref-coroutine-param"}},
        LintCase{"ConstReferenceParametersOutsideCoroutinesAreFine",
                 "Task<> Load(const std::string& path) { return LoadImpl(path); }\n"
                 "Task<> LoadImpl(std::string path, std::function<void(const Data&)> done) { co_await Read(path); }\n"
                 "void Spawn(const Config& config) { Start([](Config c) -> Task<> { co_await Use(c); }); }\n"
                 "Task<> Declared(const std::string& path);\n",
                 {}},
        // ---- rule: coroutine lambdas capture nothing
        LintCase{"CapturingCoroutineLambdas",
                 "void Start() {\n"
                 "    auto a = [this]() -> Task<> { co_await NextFrame(); Step(); };\n"
                 "    auto b = [&]() -> Task<> { co_await NextFrame(); };\n"
                 "    auto c = [](Unit* u) -> Task<> { co_await NextFrame(); u->Step(); };\n"
                 "    auto d = [count]() { return count + 1; };\n"
                 "}\n",
                 {"2: capturing-coroutine-lambda", "3: capturing-coroutine-lambda"}},
        // ---- what the lint must not read as code
        LintCase{"CommentsLiteralsAndDirectivesAreIgnored",
                 "// if (co_await Ready()) is the broken form\n"
                 "/* Pair p{co_await A()};\n"
                 "   more text */\n"
                 "#define WAIT(x) if (co_await x) {}\n"
                 "const char* a = \"if (co_await X())\";\n"
                 "const char* b = R\"js(while (co_await y) {})js\";\n"
                 "char c = '{';\n"
                 "Task<> F() { co_await Delay(3'600'000); if (co_await Late()) {} }\n",
                 {"8: co_await-in-condition"}},
        LintCase{"SubscriptsAndAttributesAreNotLambdas",
                 "[[nodiscard]] Task<> F(Table t) {\n"
                 "    int v = t[co_await Index()];\n"
                 "    delete[] buffer;\n"
                 "    co_await Use(values[i]);\n"
                 "}\n",
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the lint over real files, so new code in these folders can make it fail without any change
// here. VOLTRIK_SOURCE_DIR has to be defined by the build and name the directory that holds the
// three folders: a folder that is not found adds no findings, and the expectation would then hold
// without having looked at anything in it.
TEST(CoroutineLintTreeTest, EngineGameAndToolSourcesFollowTheCoroutineRules) {
    std::vector<LintFinding> findings = LintCoroutineTree(VOLTRIK_SOURCE_DIR, {"engine", "game", "tools"});
    // Gathers the findings into one message, one per line in file:line form, so a single failed
    // run lists all the places to change.
    std::string report;
    for (const LintFinding& f : findings) report += "\n  " + f.ToString();
    EXPECT_TRUE(findings.empty()) << "coroutine forms GCC 12 miscompiles (DESIGN.md, section 9):" << report;
}

// Hands over a path that is already relative and reads no file, so it pins down two things: the
// given name reaches the finding unchanged, and ToString joins name, line and rule in this exact
// form.
TEST(CoroutineLintTreeTest, FindingsNameTheFileRelativeToTheSourceRoot) {
    std::vector<LintFinding> findings = LintCoroutineSource("Task<> F() {\n\n  if (co_await A()) {}\n}\n", "game/Voltrik/X.cpp");
    // Has to be an ASSERT, which leaves the test at once; with an EXPECT the next line would index
    // an empty vector when nothing was found.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].ToString(), "game/Voltrik/X.cpp:3: co_await-in-condition");
}

}  // namespace
}  // namespace voltrik_test
