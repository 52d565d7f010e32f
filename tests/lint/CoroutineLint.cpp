/*
 * Finds coroutine forms by token patterns, without building a syntax tree. Lexer turns the text
 * into a flat token vector; Analysis takes that vector over, pairs the brackets, decides for each
 * `{` whether it opens a block or an initializer, and only then runs the rule checks. Tokens are
 * addressed by index throughout, with parallel vectors holding the partner, the enclosing bracket
 * and the brace kind, and -1 standing for none. The checks add to one ordered set of line and
 * rule, which becomes the findings. The tree scan feeds its files through the same path as a
 * single source string.
 */
#include "lint/CoroutineLint.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "lint/SourceFiles.h"

namespace voltrik_test {
namespace {

// Literal covers quoted text and numbers alike. Quoted text is stored as `""` while a number keeps
// its digits, and BraceIsInitializer relies on that difference.
enum class TokenKind { Word, Punct, Literal };

struct Token {
    TokenKind kind;
    std::string text;
    int line;
};

// The cast matters: the <cctype> functions are undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsLiteralPrefix(const std::string& word) {
    static const std::set<std::string> prefixes = {"R", "u8", "u", "U", "L", "u8R", "uR", "UR", "LR"};
    return prefixes.count(word) > 0;
}

// Splits source text into tokens. Comments and preprocessor lines vanish; string and character
// literals become single Literal tokens, so nothing inside them is ever mistaken for code.
class Lexer {
public:
    // Holds a reference, so the source must outlive the lexer. Run moves the tokens out, so each
    // Lexer is good for one Run.
    explicit Lexer(const std::string& source) : s_(source) {}

    std::vector<Token> Run() {
        // Spaces leave this set, so an indented `#` still starts a directive; once other text has
        // begun the line, a `#` is ordinary punctuation.
        bool lineStart = true;
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i_;
                continue;
            }
            if (c == '#' && lineStart) {
                SkipDirective();
                continue;
            }
            lineStart = false;
            // Stops on the newline without consuming it, so the branch above counts the line and
            // resets lineStart.
            if (c == '/' && Peek(1) == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
                continue;
            }
            if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
                continue;
            }
            if (IsWordStart(c)) {
                LexWord();
                continue;
            }
            // A dot starts a number only when a digit follows: `.5` goes to LexNumber, while `a.b`
            // and `...` fall through to LexPunct.
            if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))) {
                LexNumber();
                continue;
            }
            if (c == '"' || c == '\'') {
                // Taken before LexQuoted, which may advance line_ over a multi-line literal; the
                // token belongs to the line it starts on.
                int line = line_;
                LexQuoted(false);
                Push(TokenKind::Literal, "\"\"", line);
                continue;
            }
            LexPunct();
        }
        return std::move(tokens_);
    }

private:
    // Yields '\0' past the end, so callers can look ahead near the end of the text without their
    // own bounds check.
    char Peek(std::size_t offset) const { return i_ + offset < s_.size() ? s_[i_ + offset] : '\0'; }

    void Push(TokenKind kind, std::string text, int line) { tokens_.push_back(Token{kind, std::move(text), line}); }

    void SkipDirective() {
        while (i_ < s_.size() && s_[i_] != '\n') {
            // A backslash before the newline continues the directive, so the body of a multi-line
            // macro is dropped with its first line while the line count still advances.
            if (s_[i_] == '\\' && Peek(1) == '\n') {
                ++line_;
                i_ += 2;
                continue;
            }
            // A block comment opened in a directive may end on a later line; skipping it whole
            // keeps its tail from being lexed as code.
            if (s_[i_] == '/' && Peek(1) == '*') {
                SkipBlockComment();
                continue;
            }
            ++i_;
        }
    }

    void SkipBlockComment() {
        i_ += 2;
        while (i_ < s_.size() && !(s_[i_] == '*' && Peek(1) == '/')) {
            if (s_[i_] == '\n') ++line_;
            ++i_;
        }
        i_ = std::min(i_ + 2, s_.size());
    }

    void LexWord() {
        std::size_t start = i_;
        while (i_ < s_.size() && IsWordChar(s_[i_])) ++i_;
        std::string word = s_.substr(start, i_ - start);
        // A prefix counts only with the quote directly behind it: `u8"x"` becomes one literal,
        // while a variable named `u` stays a word. The raw form also needs a double quote.
        if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'') && IsLiteralPrefix(word)) {
            int line = line_;
            LexQuoted(word.back() == 'R' && s_[i_] == '"');
            Push(TokenKind::Literal, "\"\"", line);
            return;
        }
        Push(TokenKind::Word, std::move(word), line_);
    }

    void LexNumber() {
        std::size_t start = i_++;
        while (i_ < s_.size()) {
            char c = s_[i_];
            char before = s_[i_ - 1];
            // A sign belongs to the number only right after an exponent letter: `1e-5` is one
            // token, but `1-5` is three.
            bool exponentSign = (c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
            // Keeps `3'600'000` whole. Without this the first `'` would end the number and open a
            // character literal that swallows the code behind it.
            bool separator = c == '\'' && IsWordChar(Peek(1));
            if (!(IsWordChar(c) || c == '.' || exponentSign || separator)) break;
            ++i_;
        }
        Push(TokenKind::Literal, s_.substr(start, i_ - start), line_);
    }

    // Expects i_ on the opening quote and leaves it behind the literal. The caller pushes the
    // token, so no text is returned.
    void LexQuoted(bool raw) {
        char quote = s_[i_++];
        if (raw) {
            std::size_t open = s_.find('(', i_);
            if (open == std::string::npos) return;
            // The text between the quote and `(` is the delimiter. For `R"js(...)js"` it is `js`,
            // which makes the end mark `)js"`, so a plain `)` or `"` inside the literal does not
            // close it.
            std::string end = ")" + s_.substr(i_, open - i_) + "\"";
            std::size_t close = s_.find(end, open);
            if (close == std::string::npos) close = s_.size();
            // The jump to the end mark bypasses the main loop, so the newlines in between are
            // counted here; otherwise later findings would carry too low a line.
            line_ += static_cast<int>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(i_),
                                                 s_.begin() + static_cast<std::ptrdiff_t>(close), '\n'));
            i_ = std::min(close + end.size(), s_.size());
            return;
        }
        while (i_ < s_.size() && s_[i_] != quote) {
            if (s_[i_] == '\\') {
                if (Peek(1) == '\n') ++line_;
                // Skips the escaped character as well, so `\"` does not end the literal. A
                // backslash at the very end moves i_ past the size, which the `<` tests in the
                // loops still treat as finished.
                i_ += 2;
                continue;
            }
            if (s_[i_] == '\n') return;  // unterminated: give up on this literal, keep the line count right
            ++i_;
        }
        ++i_;
    }

    void LexPunct() {
        // `>>` and `>=` stay split so that closing template brackets can be counted.
        static const char* const multi[] = {"->*", "...", "->", "::", "&&", "||", "==", "!=", "<=", "++", "--",
                                            "+=",  "-=",  "*=", "/=", "%=", "&=", "|=", "^=", "<<", ".*"};
        // The first match wins, so a longer operator must stand before its own prefix: `->*`
        // before `->`. Keeping `&&` whole is also what lets the checks tell it from a single `&`.
        for (const char* m : multi) {
            std::size_t len = std::char_traits<char>::length(m);
            if (s_.compare(i_, len, m) == 0) {
                Push(TokenKind::Punct, m, line_);
                i_ += len;
                return;
            }
        }
        Push(TokenKind::Punct, std::string(1, s_[i_]), line_);
        ++i_;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

// Token indexes of one lambda expression. LambdaAt hands back the defaults when there is no
// lambda, so callers test `body >= 0` before using the other fields.
struct Lambda {
    int open = -1;         // `[`
    int close = -1;        // `]`
    int paramsOpen = -1;   // `(` or -1
    int body = -1;         // `{`
};

class Analysis {
public:
    // The order is fixed: classifying a brace asks for partners and parents, which MatchBrackets
    // has to fill first.
    Analysis(std::vector<Token> tokens, std::string file) : t_(std::move(tokens)), file_(std::move(file)) {
        MatchBrackets();
        ClassifyBraces();
    }

    std::vector<LintFinding> Run() {
        for (int i = 0; i < Count(); ++i) {
            if (IsWord(i, "co_await")) {
                CheckBracedInit(i);
                CheckClosuresInStatement(i);
            }
            // The second `while` of a do-while is caught here too, since only the keyword and the
            // parenthesis after it are looked at.
            if (IsWord(i, "if") || IsWord(i, "while") || IsWord(i, "for") || IsWord(i, "switch")) CheckCondition(i);
            if (Is(i, "(")) CheckParameters(i);
            if (Is(i, "[")) CheckCapturingCoroutineLambda(i);
        }
        std::vector<LintFinding> out;
        // The set has already sorted by line, then rule, and merged equal pairs: two awaits in one
        // condition on the same line give a single finding.
        for (const auto& [line, rule] : findings_) out.push_back(LintFinding{file_, line, rule});
        return out;
    }

private:
    int Count() const { return static_cast<int>(t_.size()); }
    // Out-of-range indexes simply give false, so the checks can ask about `i - 1` or `i + 3`
    // freely. Literals never match either, whatever their text.
    bool Is(int i, const char* text) const {
        return i >= 0 && i < Count() && t_[i].kind != TokenKind::Literal && t_[i].text == text;
    }
    bool IsWord(int i, const char* text) const { return Is(i, text) && t_[i].kind == TokenKind::Word; }
    bool IsWordIn(int i, const std::set<std::string>& words) const {
        return i >= 0 && i < Count() && t_[i].kind == TokenKind::Word && words.count(t_[i].text) > 0;
    }
    bool IsCoKeyword(int i) const { return IsWord(i, "co_await") || IsWord(i, "co_return") || IsWord(i, "co_yield"); }
    // Meaningful only after ClassifyBraces has passed this index.
    bool IsBlockBrace(int i) const { return Is(i, "{") && !init_[static_cast<std::size_t>(i)]; }
    // -1 for a token that is no bracket or has no partner. Unlike Is, this does no range check, so
    // `i` must be a valid index.
    int Match(int i) const { return match_[static_cast<std::size_t>(i)]; }
    int Parent(int i) const { return parent_[static_cast<std::size_t>(i)]; }

    void Report(int token, const char* rule) { findings_.insert({t_[static_cast<std::size_t>(token)].line, rule}); }

    // ---- structure ---------------------------------------------------------------------------

    void MatchBrackets() {
        // In `{ f(a); }` the tokens are numbered 0 to 6: `(` at 2 and `)` at 4 are partners, `a`
        // at 3 has parent 2, and both parentheses have parent 0.
        match_.assign(t_.size(), -1);
        parent_.assign(t_.size(), -1);
        std::vector<int> open;
        for (int i = 0; i < Count(); ++i) {
            parent_[static_cast<std::size_t>(i)] = open.empty() ? -1 : open.back();
            const std::string& s = t_[static_cast<std::size_t>(i)].text;
            if (t_[static_cast<std::size_t>(i)].kind != TokenKind::Punct) continue;
            if (s == "(" || s == "[" || s == "{") {
                open.push_back(i);
            } else if ((s == ")" || s == "]" || s == "}") && !open.empty()) {
                const std::string& o = t_[static_cast<std::size_t>(open.back())].text;
                // A closer that does not fit the innermost opener pairs with nothing and leaves
                // the stack alone, so one stray bracket does not unpair the openers around it.
                if ((s == ")" && o == "(") || (s == "]" && o == "[") || (s == "}" && o == "{")) {
                    match_[static_cast<std::size_t>(i)] = open.back();
                    match_[static_cast<std::size_t>(open.back())] = i;
                    open.pop_back();
                    // The parent noted above was the closer's own opener. It is replaced by the
                    // bracket around the pair, so opener and closer sit at the same level.
                    parent_[static_cast<std::size_t>(i)] = open.empty() ? -1 : open.back();
                }
            }
        }
    }

    // Walks back over a type name (words, `::`, `*`, `&`, template arguments) ending at `end` and
    // tells whether a `->` comes before it: the brace after it then opens a function body.
    bool EndsTrailingReturnType(int end) const {
        // For `-> Task<int> {` the walk starts at `>`, hops to before `<`, passes `Task` and lands
        // on `->`.
        int j = end;
        while (j >= 0) {
            const Token& tok = t_[static_cast<std::size_t>(j)];
            if (tok.kind == TokenKind::Word || Is(j, "::") || Is(j, "*") || Is(j, "&") || Is(j, "&&")) {
                --j;
            } else if (Is(j, ">")) {
                int depth = 0;
                for (; j >= 0; --j) {
                    if (Is(j, ">")) ++depth;
                    // Leaves j on the `<` that balances the first `>`. Nested arguments work
                    // because the lexer splits `>>` into two tokens.
                    if (Is(j, "<") && --depth == 0) break;
                    // A `>` that was a comparison has no matching `<` nearby; a statement edge
                    // ends the search.
                    if (Is(j, ";") || Is(j, "{") || Is(j, "}")) return false;
                }
                --j;
            } else {
                break;
            }
        }
        return Is(j, "->");
    }

    // True when the statement the brace at `i` ends is a class, struct, union, enum or namespace head.
    bool StatementIsTypeOrNamespaceHead(int i) const {
        static const std::set<std::string> heads = {"class", "struct", "union", "enum", "namespace"};
        for (int j = i - 1; j >= 0; --j) {
            if (Is(j, ";") || Is(j, "{") || Is(j, "}")) return false;
            // Jumps over bracketed groups, so a `struct` or `class` written inside a parameter
            // list does not make the statement a type head.
            if ((Is(j, ")") || Is(j, "]")) && Match(j) >= 0) {
                j = Match(j);
                continue;
            }
            if (IsWordIn(j, heads)) return true;
        }
        return false;
    }

    // A brace either opens a block (function body, compound statement, class body) or a braced
    // initializer; the token before it decides.
    bool BraceIsInitializer(int i) const {
        if (i == 0) return false;
        int p = i - 1;
        const Token& prev = t_[static_cast<std::size_t>(p)];
        if (prev.kind == TokenKind::Literal) return prev.text != "\"\"";  // extern "C" { opens a block
        if (prev.kind == TokenKind::Word) {
            static const std::set<std::string> blockWords = {"else",     "do",        "try",   "const",     "noexcept",
                                                             "override", "final",     "mutable", "volatile", "namespace",
                                                             "struct",   "class",     "union", "enum",      "constexpr",
                                                             "consteval"};
            static const std::set<std::string> initWords = {"return", "co_return", "co_yield", "co_await", "throw"};
            if (blockWords.count(prev.text)) return false;
            if (initWords.count(prev.text)) return true;
            // After a plain word three readings remain: `-> Task {` is a body, `struct Fader {` a
            // type, and `Pair p{` an initializer.
            if (EndsTrailingReturnType(p)) return false;
            return !StatementIsTypeOrNamespaceHead(i);
        }
        const std::string& s = prev.text;
        // After `)` comes a function or control body, after `]` the body of a lambda without
        // parameters, and after `;` or `}` a nested block.
        if (s == ")" || s == "]" || s == ";" || s == "}") return false;
        // A brace directly inside another takes its kind: in `{{1, 2}, 3}` both are initializers,
        // in a nested compound statement both are blocks.
        if (s == "{") return init_[static_cast<std::size_t>(p)];
        // Inside parentheses the colon is that of a range-for, as in `for (int x : {1, 2})`;
        // elsewhere it ends a label such as `case 1:`, and a block follows.
        if (s == ":") return Parent(i) >= 0 && Is(Parent(i), "(");
        if (s == "&" || s == "&&") {
            // Tells a ref-qualified member function, `void F() const& {`, from a type: stripping
            // the qualifiers leads back to its `)`.
            int j = p;
            while (Is(j, "&") || Is(j, "&&") || IsWord(j, "const") || IsWord(j, "volatile")) --j;
            if (Is(j, ")")) return false;
            return !EndsTrailingReturnType(p);
        }
        if (s == ">" || s == "*") {
            if (EndsTrailingReturnType(p)) return false;
            return !StatementIsTypeOrNamespaceHead(i);
        }
        // Other punctuation, such as `=`, `(` and `,`, is followed by a value.
        return true;
    }

    void ClassifyBraces() {
        init_.assign(t_.size(), false);
        // Must run left to right: for `{ {` the inner brace reads the entry just written for the
        // outer one.
        for (int i = 0; i < Count(); ++i) {
            if (Is(i, "{")) init_[static_cast<std::size_t>(i)] = BraceIsInitializer(i);
        }
    }

    // Index of the `{` of a function or lambda body whose parameter list (or lambda introducer)
    // closes at `close`, or -1 when no body follows.
    int BodyAfter(int close) const {
        static const std::set<std::string> specifiers = {"const",     "volatile", "noexcept", "override", "final",
                                                         "mutable",   "constexpr", "consteval", "static"};
        int j = close + 1;
        while (j < Count()) {
            if (Is(j, "{")) return j;
            if (IsWordIn(j, specifiers)) {
                // Jumps over the condition of `noexcept(...)`; the increment below then leaves the
                // closing parenthesis behind.
                if (IsWord(j, "noexcept") && Is(j + 1, "(") && Match(j + 1) >= 0) j = Match(j + 1);
                ++j;
            } else if (Is(j, "&") || Is(j, "&&")) {
                ++j;
            } else if (Is(j, "[") && Is(j + 1, "[") && Match(j) >= 0) {
                j = Match(j) + 1;
            } else if (Is(j, "->")) {
                ++j;
                // Stops on the `{` without returning; the outer loop then reports it. Parentheses
                // are jumped, so `decltype(...)` in the return type does no harm, and `;` or `=`
                // means there is no body.
                while (j < Count() && !Is(j, "{") && !Is(j, ";") && !Is(j, "=")) {
                    if (Is(j, "(") && Match(j) >= 0) j = Match(j);
                    ++j;
                }
            } else {
                // Reached by the `;` of a declaration, by `= default`, and by the `:` of a
                // constructor's initializer list; a constructor cannot be a coroutine.
                return -1;
            }
        }
        return -1;
    }

    Lambda LambdaAt(int i) const {
        Lambda none;
        // Both brackets of `[[nodiscard]]` are turned away, the outer by its successor and the
        // inner by its predecessor.
        if (!Is(i, "[") || Match(i) < 0 || Is(i + 1, "[") || Is(i - 1, "[")) return none;
        if (i > 0) {
            const Token& prev = t_[static_cast<std::size_t>(i - 1)];
            // A word before `[` normally means a subscript, `delete[]` or a structured binding
            // such as `auto [ok, value]`. These keywords are the exception, because an expression
            // can start right after them.
            static const std::set<std::string> beforeExpression = {"return", "co_return", "co_yield", "co_await",
                                                                   "case",   "else",      "throw",    "do"};
            if (prev.kind == TokenKind::Literal) return none;
            if (prev.kind == TokenKind::Word && !beforeExpression.count(prev.text)) return none;
            if (Is(i - 1, ")") || Is(i - 1, "]")) return none;
        }
        Lambda lambda;
        lambda.open = i;
        lambda.close = Match(i);
        int after = lambda.close + 1;
        // Skips the template parameter list of `[]<class T>(...)` by counting angle brackets,
        // which MatchBrackets does not pair.
        if (Is(after, "<")) {
            int depth = 0;
            for (; after < Count(); ++after) {
                if (Is(after, "<")) ++depth;
                if (Is(after, ">") && --depth == 0) break;
            }
            ++after;
        }
        if (Is(after, "{")) {
            lambda.body = after;
        } else if (Is(after, "(") && Match(after) >= 0) {
            lambda.paramsOpen = after;
            lambda.body = BodyAfter(Match(after));
        } else {
            // With no parameter list, the search must begin at `after` itself. BodyAfter starts
            // one past its argument, hence the minus one; `[] -> Task<> {` is resolved this way.
            lambda.body = BodyAfter(after - 1);
        }
        return lambda.body >= 0 ? lambda : none;
    }

    // True when the body at `open` is a coroutine's: it uses co_await, co_return or co_yield
    // itself, not only inside lambdas it contains.
    bool BodyIsCoroutine(int open) const {
        int end = Match(open);
        for (int j = open + 1; j < end; ++j) {
            if (Is(j, "[")) {
                Lambda inner = LambdaAt(j);
                if (inner.body >= 0 && Match(inner.body) >= 0) {
                    // Continues behind the inner body, so a plain function that merely starts a
                    // coroutine lambda is not taken for a coroutine.
                    j = Match(inner.body);
                    continue;
                }
            }
            if (IsCoKeyword(j)) return true;
        }
        return false;
    }

    // The innermost enclosing block brace of token `i`, or -1 at file scope.
    int EnclosingBlock(int i) const {
        // Parentheses, square brackets and initializer braces are passed over, since none of them
        // begins a new statement.
        int p = Parent(i);
        while (p >= 0 && !IsBlockBrace(p)) p = Parent(p);
        return p;
    }

    // ---- the rules ---------------------------------------------------------------------------

    void CheckCondition(int keyword) {
        int open = keyword + 1;
        if (IsWord(keyword, "if") && IsWord(open, "constexpr")) ++open;
        if (!Is(open, "(") || Match(open) < 0) return;
        int close = Match(open);
        std::vector<int> semicolons;
        for (int j = open + 1; j < close; ++j) {
            // Only semicolons directly inside the parentheses split the header; those in a lambda
            // body there have another parent.
            if (Parent(j) == open && Is(j, ";")) semicolons.push_back(j);
        }
        int start = open + 1;
        // In `if (auto v = co_await Value(); v > 2)` the scan starts at `v > 2`, so the await in
        // the init-statement passes.
        if ((IsWord(keyword, "if") || IsWord(keyword, "switch")) && !semicolons.empty()) start = semicolons.back() + 1;
        // Starting after the first semicolon covers both the condition and the increment. A
        // range-for without an init-statement has none, so its whole header is scanned.
        if (IsWord(keyword, "for") && !semicolons.empty()) start = semicolons.front() + 1;
        for (int j = start; j < close; ++j) {
            if (!IsWord(j, "co_await")) continue;
            bool inLambdaBody = false;
            // A block brace between the await and the header's `(` means the await belongs to a
            // lambda body, which is a function of its own. An initializer brace there does not
            // exempt it.
            for (int p = Parent(j); p != open && p >= 0; p = Parent(p)) inLambdaBody = inLambdaBody || IsBlockBrace(p);
            if (!inLambdaBody) Report(j, "co_await-in-condition");
        }
    }

    void CheckBracedInit(int await) {
        // The nearest brace decides. In `Use(Point{Scale(co_await C())})` the walk leaves two
        // kinds of bracket and meets the initializer; in a lambda body stored in a braced holder
        // it meets the block first and stops.
        for (int p = Parent(await); p >= 0; p = Parent(p)) {
            if (!Is(p, "{")) continue;
            if (init_[static_cast<std::size_t>(p)]) Report(await, "co_await-in-braced-init");
            return;
        }
    }

    bool IsStatementBoundary(int j, int block) const {
        // Semicolons and braces deeper down, in a for header or a lambda body, do not end this
        // statement.
        if (Parent(j) != block) return false;
        if (Is(j, ";")) return true;
        if (Is(j, "{")) return IsBlockBrace(j);
        if (Is(j, "}") && Match(j) >= 0) return IsBlockBrace(Match(j));
        return false;
    }

    void CheckClosuresInStatement(int await) {
        // The nearest block bounds the search, so an await inside a lambda body looks at that
        // body's own statements and not at the statement creating the lambda.
        int block = EnclosingBlock(await);
        int start = await;
        while (start - 1 >= 0 && start - 1 != block && !IsStatementBoundary(start - 1, block)) --start;
        int end = await;
        int blockEnd = block >= 0 ? Match(block) : Count();
        while (end < Count() && end != blockEnd && !IsStatementBoundary(end, block)) ++end;
        // The range is the whole statement, so a closure is found whether it stands before or
        // after the await. The report takes the line of its `[`.
        for (int j = start; j < end; ++j) {
            if (!Is(j, "[")) continue;
            Lambda lambda = LambdaAt(j);
            if (lambda.body >= 0 && CapturesByCopy(lambda)) Report(j, "closure-in-co_await");
        }
    }

    bool CapturesByCopy(const Lambda& lambda) const {
        // Starts with one empty item, so `[]` yields nothing to test. Only commas directly in the
        // capture list split, which keeps `[a = f(1, 2)]` one item.
        std::vector<std::vector<int>> items(1);
        for (int j = lambda.open + 1; j < lambda.close; ++j) {
            if (Parent(j) == lambda.open && Is(j, ",")) {
                items.emplace_back();
            } else {
                items.back().push_back(j);
            }
        }
        for (const std::vector<int>& item : items) {
            if (item.empty()) continue;
            // `[this]` copies just a pointer and passes. `[=]`, `[*this]` and `[x = y]` count as
            // copies, and one such item suffices: `[&, name]` does too.
            bool byReference = Is(item.front(), "&") || (item.size() == 1 && IsWord(item.front(), "this"));
            if (!byReference) return true;
        }
        return false;
    }

    // Called for each `(`; the tests below keep only those that are parameter lists with a
    // coroutine body behind them.
    void CheckParameters(int open) {
        int close = Match(open);
        if (close < 0) return;
        static const std::set<std::string> notFunctions = {
            "if",       "while",    "for",      "switch",        "catch",     "return",  "sizeof",   "decltype",
            "alignof",  "alignas",  "noexcept", "co_await",      "co_return", "co_yield", "throw",   "new",
            "delete",   "typeid",   "requires", "static_assert", "operator"};
        bool lambdaParams = false;
        // `fns[i](x)` also has `](`, so LambdaAt must confirm that this very parenthesis opens the
        // lambda's parameters.
        if (Is(open - 1, "]") && Match(open - 1) >= 0) {
            Lambda lambda = LambdaAt(Match(open - 1));
            lambdaParams = lambda.paramsOpen == open;
            if (!lambdaParams) return;
        } else if (Is(open - 1, ")")) {
            // operator()(...)
            if (!(Is(open - 2, "(") && IsWord(open - 3, "operator"))) return;
        } else if (t_.empty() || open == 0 || t_[static_cast<std::size_t>(open - 1)].kind != TokenKind::Word ||
                   notFunctions.count(t_[static_cast<std::size_t>(open - 1)].text)) {
            return;
        }
        int body = BodyAfter(close);
        if (body < 0 || Match(body) < 0 || !BodyIsCoroutine(body)) return;
        bool hasConst = false;
        int reference = -1;
        // Includes the closing parenthesis, which ends the last parameter just as a comma ends the
        // others.
        for (int j = open + 1; j <= close; ++j) {
            bool endOfParameter = j == close || (Parent(j) == open && Is(j, ","));
            if (endOfParameter) {
                if (hasConst && reference >= 0) Report(reference, "const-ref-coroutine-param");
                hasConst = false;
                reference = -1;
                continue;
            }
            // Deeper tokens do not count, so the inner `const Data&` of `std::function<void(const
            // Data&)> done` leaves the parameter itself by value.
            if (Parent(j) != open) continue;
            if (IsWord(j, "const")) hasConst = true;
            if (Is(j, "&") && reference < 0) reference = j;
            // The skip stops one token short of the comma or `)`, so the next pass ends the
            // parameter, and a `&` in the default value is never read as part of the type.
            if (Is(j, "=")) {
                // A default argument follows; the parameter's type is complete.
                while (j + 1 < close && !(Parent(j + 1) == open && Is(j + 1, ","))) ++j;
            }
        }
    }

    void CheckCapturingCoroutineLambda(int open) {
        Lambda lambda = LambdaAt(open);
        if (lambda.body < 0 || Match(lambda.body) < 0) return;
        // An empty list `[]` passes. By-reference and `this` captures count here, unlike in
        // CapturesByCopy: captures live in the closure object, which the suspended coroutine may
        // outlive.
        if (lambda.close == lambda.open + 1) return;
        if (BodyIsCoroutine(lambda.body)) Report(open, "capturing-coroutine-lambda");
    }

    // Not changed after construction; match_, parent_ and init_ have one entry per token at the
    // same index.
    std::vector<Token> t_;
    std::string file_;
    std::vector<int> match_;
    std::vector<int> parent_;
    std::vector<bool> init_;
    std::set<std::pair<int, std::string>> findings_;
};

}  // namespace

std::vector<LintFinding> LintCoroutineSource(const std::string& source, const std::string& file) {
    // The temporary Lexer refers to `source` only during this expression; the tokens it returns
    // own their text.
    Analysis analysis(Lexer(source).Run(), file);
    return analysis.Run();
}

std::vector<LintFinding> LintCoroutineTree(const std::filesystem::path& root, const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        std::filesystem::path dir = root / folder;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file() && IsCppFile(entry.path())) files.push_back(entry.path());
        }
    }
    // Directory iteration order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<LintFinding> findings;
    for (const std::filesystem::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The generic form uses forward slashes on each platform, so findings read alike
        // everywhere.
        std::string name = std::filesystem::relative(path, root).generic_string();
        std::vector<LintFinding> found = LintCoroutineSource(text.str(), name);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    return findings;
}

}  // namespace voltrik_test
