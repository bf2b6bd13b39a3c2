// The reader of printing programs: a lexer that turns the bytes into names,
// numbers, literals and line ends (comments and carried-on lines taken out),
// and a parser that takes one statement a line. The printing library's calls
// become page calls; the program's frame (FUNCTION, LOCAL, IF ... END, ?, QUIT,
// RETURN) is read and draws nothing; anything else is refused with its line.
#include "print/program_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ---- the lexer

enum class Tok { end, newline, name, number, literal, punct, assign };

// `text` is filled for names, numbers and literals, `punct` for single characters only. `line` is
// where the token starts, which the parser puts in its messages.
struct Token {
    Tok kind = Tok::end;
    std::string text; // a name as written, a number's digits, a literal's bytes
    char punct = 0;
    int line = 1;
};

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperCase(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        c = upper(c);
    return u;
}

// DOS editors end a file with this byte; nothing after it is read.
constexpr char endOfFileMark = 0x1A;

// Hands out one token per next() call and keeps the position, line number and circle count between
// calls. The bytes are not copied, so the caller's buffer must outlive the lexer.
class Lexer {
  public:
    Lexer(const char* bytes, std::size_t size) : b_(bytes), n_(size) {}
    bool next(Token& t, ReadFailure& failure);
    int circles() const { return circles_; }

  private:
    bool atEnd() const { return at_ >= n_ || b_[at_] == endOfFileMark; }
    // Past the buffer this answers endOfFileMark, so looking ahead never reads outside it and the
    // mark matches none of the characters tested for.
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < n_ ? b_[at_ + ahead] : endOfFileMark;
    }
    // A CR counts only together with the LF after it; next() passes over a lone CR as blank space
    // and the line number stays.
    bool atLineEnd() const { return peek() == '\n' || (peek() == '\r' && peek(1) == '\n'); }
    // Call only when atLineEnd() holds: a CR here is taken to have its LF behind it, and both are
    // stepped over as one line.
    void takeLineEnd() {
        at_ += peek() == '\r' ? 2 : 1;
        ++line_;
    }
    void skipToLineEnd() {
        while (!atEnd() && !atLineEnd())
            ++at_;
    }
    bool startsWithCircle() const;
    bool skipBlockComment(ReadFailure& failure);

    const char* b_;
    std::size_t n_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool statementStart_ = true; // where '*' begins a comment line
    int circles_ = 0;
};

// The writer marks each circle with a comment "// Circle ...", as no call can
// print one; those are counted so the summary can say so.
bool Lexer::startsWithCircle() const {
    // Called with at_ on the "//", so the search starts two characters on.
    std::size_t i = at_ + 2;
    while (i < n_ && (b_[i] == ' ' || b_[i] == '\t'))
        ++i;
    static const char word[] = "CIRCLE";
    for (std::size_t k = 0; k < sizeof word - 1; ++k, ++i)
        if (i >= n_ || upper(b_[i]) != word[k]) return false;
    // The word must end here: "// Circle 1" and "//circle1" count, "// Circles" does not.
    return i >= n_ || !isLetter(b_[i]);
}

bool Lexer::skipBlockComment(ReadFailure& failure) {
    // Kept because line_ moves on during the scan; an unterminated comment is reported where it
    // opens, not at the end of the file.
    const int startLine = line_;
    at_ += 2;
    for (;;) {
        if (atEnd()) {
            failure = {startLine, "unterminated /* comment"};
            return false;
        }
        if (peek() == '*' && peek(1) == '/') {
            at_ += 2;
            return true;
        }
        // Comments may span lines, and tokens after one still need the right line. Counting LF
        // alone serves both CR LF and LF files.
        if (peek() == '\n') ++line_;
        ++at_;
    }
}

// Loops past blanks, comments and carried-on line ends until a token is found. The end of the
// program is a token too, given again on each further call; false comes only from an unterminated
// comment or literal.
bool Lexer::next(Token& t, ReadFailure& failure) {
    for (;;) {
        // Reset on each pass, so the token gets the line it stands on, not the line of a comment
        // or ';' skipped before it.
        t = Token{};
        t.line = line_;
        if (atEnd()) return true;
        const char c = peek();
        if (atLineEnd()) {
            takeLineEnd();
            statementStart_ = true;
            t.kind = Tok::newline;
            return true;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++at_;
            continue;
        }
        // "//" and "&&" open a comment anywhere, '*' only before the first token of a statement.
        // The line end is left in place, so a comment behind a statement still lets it end.
        if ((c == '/' && peek(1) == '/') || (c == '&' && peek(1) == '&') ||
            (c == '*' && statementStart_)) {
            if (c == '/' && startsWithCircle()) ++circles_;
            skipToLineEnd();
            continue;
        }
        if (c == '/' && peek(1) == '*') {
            if (!skipBlockComment(failure)) return false;
            continue;
        }
        if (c == ';') {
            // A ';' that ends a line carries the statement on to the next one.
            std::size_t back = at_;
            int backLine = line_;
            ++at_;
            while (!atEnd() && (peek() == ' ' || peek() == '\t'))
                ++at_;
            if ((peek() == '/' && peek(1) == '/') || (peek() == '&' && peek(1) == '&'))
                skipToLineEnd();
            // Taking the line end here without a newline token is what joins the lines.
            // statementStart_ keeps its value, so a '*' that opens the carried-on line of a begun
            // statement is no comment.
            if (atLineEnd()) {
                takeLineEnd();
                continue;
            }
            // Something else follows on the line, so go back and let the ';' come out as plain
            // punctuation below; the parser then refuses it where it does not belong.
            at_ = back;
            line_ = backLine;
        }
        // Reached only when a token is about to be read; blanks and comments have gone round the
        // loop, so an indented '*' still begins a comment line.
        statementStart_ = false;
        if (isLetter(c)) {
            const std::size_t from = at_;
            while (!atEnd() && (isLetter(peek()) || isDigit(peek())))
                ++at_;
            t.kind = Tok::name;
            t.text.assign(b_ + from, at_ - from);
            return true;
        }
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
            const std::size_t from = at_;
            while (!atEnd() && isDigit(peek()))
                ++at_;
            // The point belongs to the number only with a digit behind it: "1.5" and ".5" are one
            // token, while "1." gives the number 1 and then a '.'. No sign or exponent is taken.
            if (peek() == '.' && isDigit(peek(1))) {
                ++at_;
                while (!atEnd() && isDigit(peek()))
                    ++at_;
            }
            t.kind = Tok::number;
            t.text.assign(b_ + from, at_ - from);
            return true;
        }
        // '[' opens a literal wherever it stands, so there is no indexing. The first closing
        // character ends the literal; CHR(n) joined by '+' is the way to put that character
        // inside.
        if (c == '"' || c == '\'' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const std::size_t from = ++at_;
            while (!atEnd() && !atLineEnd() && peek() != close)
                ++at_;
            // A literal cannot run over a line end. The position is still on the opening line
            // here, so line_ is the line to report.
            if (peek() != close || atEnd()) {
                failure = {line_, "unterminated literal"};
                return false;
            }
            t.kind = Tok::literal;
            t.text.assign(b_ + from, at_ - from);
            ++at_;
            return true;
        }
        if (c == ':' && peek(1) == '=') {
            at_ += 2;
            t.kind = Tok::assign;
            return true;
        }
        ++at_;
        t.kind = Tok::punct;
        t.punct = c;
        return true;
    }
}

// Names a token for error messages. Control characters and bytes from 127 up are given by number,
// as "byte 200", since printing them raw could garble the message.
std::string describe(const Token& t) {
    switch (t.kind) {
    case Tok::end:
        return "end of program";
    case Tok::newline:
        return "end of line";
    case Tok::name:
    case Tok::number:
        return t.text;
    case Tok::literal:
        return "a literal";
    case Tok::assign:
        return "':='";
    case Tok::punct:
        break;
    }
    char s[16];
    const unsigned char u = static_cast<unsigned char>(t.punct);
    if (u >= 32 && u < 127)
        std::snprintf(s, sizeof s, "'%c'", t.punct);
    else
        std::snprintf(s, sizeof s, "byte %u", u);
    return s;
}

// ---- values of arguments

struct Value {
    // `missing` is an argument left empty between commas, as the second one in f(1,,3); it still
    // takes its place in the list so that later ones keep their positions.
    enum class Kind { missing, number, text } kind = Kind::missing;
    double number = 0;
    std::string text;
    int line = 0;
};

std::string numberText(double v) {
    char s[40];
    std::snprintf(s, sizeof s, "%.15g", v);
    return s;
}

// The printing library's calls, with the names as its manual spells them.
struct CallShape {
    const char* upper;
    const char* name;
    // The exact count required; an argument left empty counts towards it, so apply() may index
    // `args` up to this number.
    int arguments;
};
const CallShape callShapes[] = {
    {"HPCONFIG", "hpConfig", 4},     {"HPSETFONT", "hpSetFont", 0}, {"HPBOX", "hpBox", 6},
    {"HPIATSAY", "hpIAtSay", 3},     {"HPPRINTON", "hpPrintOn", 0}, {"HPRESET", "hpReset", 0},
    {"HPPRINTOFF", "hpPrintOff", 0},
};

// Statements of the program's frame: read, never drawn. Clipper takes any
// keyword cut to its first four letters.
bool isFrameKeyword(const std::string& name) {
    static const char* const keywords[] = {"FUNCTION", "PROCEDURE", "LOCAL", "IF",   "ELSE",
                                           "ELSEIF",   "END",       "ENDIF", "QUIT", "RETURN"};
    const std::string u = upperCase(name);
    for (const char* k : keywords) {
        // Whole words are matched first because IF and END are shorter than four letters and could
        // not pass the test below.
        if (u == k) return true;
        // Any cut of four letters or more will do: "FUNC" and "RETUR" are keywords, "FUN" and
        // "FUNCTIONS" are not.
        if (u.size() >= 4 && std::strncmp(k, u.c_str(), u.size()) == 0) return true;
    }
    return false;
}

// ---- the parser

class Parser {
  public:
    Parser(const char* bytes, std::size_t size, ReadFailure& failure)
        : lexer_(bytes, size), failure_(failure) {}
    bool program(PrintedPage& page);

  private:
    // tok_ is the one token of lookahead. Each parsing method starts with tok_ on its first token
    // and, on success, leaves it on the first token it did not use.
    bool advance() { return lexer_.next(tok_, failure_); }
    // Always false, so that a caller can record the failure and give up in one return.
    bool fail(int line, std::string message) {
        failure_ = {line, std::move(message)};
        return false;
    }
    bool statementEnds() const { return tok_.kind == Tok::newline || tok_.kind == Tok::end; }
    bool isPunct(char c) const { return tok_.kind == Tok::punct && tok_.punct == c; }
    bool statement();
    bool skipStatement();
    bool call(const Token& name);
    bool arguments(const Token& name, std::vector<Value>& args);
    bool expression(Value& v);
    bool term(Value& v);
    bool apply(const CallShape& shape, const Token& name, const std::vector<Value>& args);
    bool number(const CallShape& shape, const Token& name, const Value& v, const char* what,
                double& out);
    bool literal(const CallShape& shape, const Token& name, const Value& v, const char* what,
                 std::string& out);

    Lexer lexer_;
    ReadFailure& failure_;
    Token tok_;
    // Built up here and moved to the caller only at the very end, which keeps the caller's page
    // untouched by a failed run.
    PrintedPage page_;
    // Line of the last hpConfig accepted; 0 means none yet, as lines count from 1.
    int configLine_ = 0;
};

bool Parser::program(PrintedPage& page) {
    if (!advance()) return false;
    for (;;) {
        if (tok_.kind == Tok::end) break;
        if (tok_.kind == Tok::newline) {
            if (!advance()) return false;
            continue;
        }
        // A statement that succeeds stops on its newline or the end, so the loop always moves on.
        if (!statement()) return false;
    }
    // The count is final only now, since the lexer adds to it while tokens are read, also within
    // skipped statements.
    page_.circles = lexer_.circles();
    page = std::move(page_);
    return true;
}

// Reads to the statement's end; its literals must still be whole.
bool Parser::skipStatement() {
    while (!statementEnds())
        if (!advance()) return false;
    return true;
}

bool Parser::statement() {
    if (isPunct('?')) return skipStatement();
    if (tok_.kind != Tok::name)
        return fail(tok_.line, "a statement cannot begin with " + describe(tok_));
    const Token first = tok_;
    // The rest of the line goes unread as code: no condition is weighed, so calls on the lines
    // inside an IF are drawn whichever way it would go, in ELSE as well.
    if (isFrameKeyword(first.text)) return skipStatement();
    // From here on tok_ is overwritten; `first` is a copy so that the name and its line survive.
    if (!advance()) return false;
    // In `x := hpSetFont()` the name on the left is neither checked nor remembered; only the call
    // counts.
    if (tok_.kind == Tok::assign) {
        if (!advance()) return false;
        if (tok_.kind != Tok::name)
            return fail(tok_.line, "a call must follow ':=', not " + describe(tok_));
        const Token callee = tok_;
        if (!advance()) return false;
        if (!isPunct('(')) return fail(callee.line, "a call must follow ':=', not " + callee.text);
        return call(callee);
    }
    if (isPunct('(')) return call(first);
    return fail(first.line, "unknown statement " + first.text);
}

bool Parser::call(const Token& name) {
    const std::string u = upperCase(name.text);
    const CallShape* shape = nullptr;
    for (const CallShape& s : callShapes)
        if (u == s.upper) shape = &s;
    if (!shape) return fail(name.line, "unknown call " + name.text + "()");
    std::vector<Value> args;
    if (!arguments(name, args)) return false;
    // Checked before the count and before apply(), so trailing text refuses the line without
    // adding a page call.
    if (!statementEnds())
        return fail(tok_.line, "unexpected " + describe(tok_) + " after " + name.text + "()");
    if (static_cast<int>(args.size()) != shape->arguments) {
        char s[120];
        if (shape->arguments == 0)
            std::snprintf(s, sizeof s, "%s takes no arguments, not %zu", shape->name, args.size());
        else
            std::snprintf(s, sizeof s, "%s takes %d arguments, not %zu", shape->name,
                          shape->arguments, args.size());
        return fail(name.line, s);
    }
    return apply(*shape, name, args);
}

// At '(': the values up to the matching ')', which is taken too.
bool Parser::arguments(const Token& name, std::vector<Value>& args) {
    if (!advance()) return false;
    // Empty brackets mean no arguments at all, where a lone comma, as in f(,), means two missing
    // ones.
    if (isPunct(')')) return advance();
    for (;;) {
        Value v;
        v.line = tok_.line;
        // At a ',' or ')' nothing was written, so `v` stays missing. In f(1,) the comma is taken,
        // the ')' gives a second, missing value, and the count is 2.
        if (!isPunct(',') && !isPunct(')') && !expression(v)) return false;
        args.push_back(v);
        if (isPunct(')')) return advance();
        if (!isPunct(','))
            return fail(tok_.line,
                        "unexpected " + describe(tok_) + " in the arguments of " + name.text);
        if (!advance()) return false;
    }
}

// Adds or joins from left to right, and v.line stays that of the first term. Only '+' is known: in
// 3-1 the '-' is left for the caller, which refuses it.
bool Parser::expression(Value& v) {
    if (!term(v)) return false;
    while (isPunct('+')) {
        const int line = tok_.line;
        if (!advance()) return false;
        Value more;
        if (!term(more)) return false;
        // Both sides must be of one kind: 1+2 gives 3 and "a"+"b" gives "ab", while 1+"b" is
        // refused at the line of the '+'.
        if (v.kind == Value::Kind::number && more.kind == Value::Kind::number)
            v.number += more.number;
        else if (v.kind == Value::Kind::text && more.kind == Value::Kind::text)
            v.text += more.text;
        else
            return fail(line, "'+' cannot join a number and a literal");
    }
    return true;
}

bool Parser::term(Value& v) {
    v.line = tok_.line;
    // The sign takes only the next term, so -1+2 is (-1)+2, that is 1, and signs may follow one
    // another: --5 is 5.
    if (isPunct('-') || isPunct('+')) {
        const bool negate = isPunct('-');
        if (!advance()) return false;
        if (!term(v)) return false;
        if (v.kind != Value::Kind::number)
            return fail(v.line, "a sign stands before a number, not a literal");
        if (negate) v.number = -v.number;
        return true;
    }
    if (tok_.kind == Tok::number) {
        v.kind = Value::Kind::number;
        const char* first = tok_.text.data();
        const char* last = first + tok_.text.size();
        // from_chars leaves v.number unset when the value is out of range, so the digits decide
        // below. A 1 with 400 noughts becomes HUGE_VAL, which number() and CHR refuse; a point
        // with 400 noughts and a 1 becomes 0.
        const auto [end, error] = std::from_chars(first, last, v.number);
        // Digits past what a double holds are not a place on any page; a
        // fraction too small for one is nought.
        if (error == std::errc::result_out_of_range || end != last)
            v.number = tok_.text.find_first_of("123456789") < tok_.text.find('.') ? HUGE_VAL : 0.0;
        return advance();
    }
    if (tok_.kind == Tok::literal) {
        v.kind = Value::Kind::text;
        v.text = tok_.text;
        return advance();
    }
    if (tok_.kind == Tok::name && upperCase(tok_.text) == "CHR") {
        if (!advance()) return false;
        if (!isPunct('(')) return fail(v.line, "CHR must be followed by '('");
        if (!advance()) return false;
        Value n;
        if (!expression(n)) return false;
        if (!isPunct(')')) return fail(tok_.line, "unexpected " + describe(tok_) + " in CHR()");
        if (n.kind != Value::Kind::number) return fail(v.line, "CHR takes a number, not a literal");
        // The range is tested first, so that the cast to int below cannot overflow; written with
        // '!', the test would turn away a NaN too.
        if (!(n.number >= 0 && n.number <= 255))
            return fail(v.line, "CHR(" + numberText(n.number) + ") is not a byte (0 to 255)");
        if (n.number != std::floor(n.number))
            return fail(v.line, "CHR(" + numberText(n.number) + ") is not a whole number");
        v.kind = Value::Kind::text;
        // The byte is set by count, not as a C string, so CHR(0) gives a text one byte long.
        v.text.assign(1, static_cast<char>(static_cast<int>(n.number)));
        return advance();
    }
    if (tok_.kind == Tok::name)
        return fail(v.line, "unknown value " + tok_.text + " (only numbers, literals and CHR(n))");
    return fail(tok_.line, "unexpected " + describe(tok_));
}

bool Parser::number(const CallShape& shape, const Token& name, const Value& v, const char* what,
                    double& out) {
    // A missing value is reported on the line of the call's name; a written one on its own line,
    // which differs when ';' carries the call on.
    const int line = v.kind == Value::Kind::missing ? name.line : v.line;
    const std::string of = std::string("the ") + what + " of " + shape.name;
    if (v.kind == Value::Kind::missing) return fail(line, of + " is missing");
    if (v.kind != Value::Kind::number) return fail(line, of + " is not a number");
    // Catches the HUGE_VAL of an overlong number as well as a sum that overflowed, before `out` is
    // set.
    if (!std::isfinite(v.number)) return fail(line, of + " is not finite");
    out = v.number;
    return true;
}

bool Parser::literal(const CallShape& shape, const Token& name, const Value& v, const char* what,
                     std::string& out) {
    const int line = v.kind == Value::Kind::missing ? name.line : v.line;
    const std::string of = std::string("the ") + what + " of " + shape.name;
    if (v.kind == Value::Kind::missing) return fail(line, of + " is missing");
    if (v.kind != Value::Kind::text) return fail(line, of + " is not a literal");
    out = v.text;
    return true;
}

// call() has already matched the number of arguments to the shape, so fixed indexes into `args`
// are in range.
bool Parser::apply(const CallShape& shape, const Token& name, const std::vector<Value>& args) {
    const std::string u = shape.upper;
    if (u == "HPCONFIG") {
        std::string paper, turn;
        if (!literal(shape, name, args[0], "paper", paper)) return false;
        if (!literal(shape, name, args[1], "orientation", turn)) return false;
        if (upperCase(paper) != "LETTER")
            return fail(args[0].line,
                        "hpConfig prints on 'LETTER' paper only, not '" + paper + "'");
        if (upperCase(turn) != "P" && upperCase(turn) != "L")
            return fail(args[1].line,
                        "the orientation of hpConfig is 'P' or 'L', not '" + turn + "'");
        // The last two arguments must be present, but their values are not looked at and may be of
        // either kind.
        for (int i = 2; i < 4; ++i)
            if (args[i].kind == Value::Kind::missing)
                return fail(name.line,
                            "argument " + std::to_string(i + 1) + " of hpConfig is missing");
        const bool landscape = upperCase(turn) == "L";
        // A page has one orientation, so a repeated hpConfig is accepted only if it agrees with
        // the last.
        if (configLine_ && landscape != page_.landscape)
            return fail(name.line, std::string("the page is already ") +
                                       (page_.landscape ? "landscape" : "portrait") +
                                       " (hpConfig on line " + std::to_string(configLine_) + ")");
        page_.landscape = landscape;
        configLine_ = name.line;
        return true;
    }
    if (u == "HPBOX") {
        PageCall c;
        c.kind = PageCallKind::box;
        c.line = name.line;
        double style = 0;
        std::string unit;
        // Tested from left to right and stopped at the first failure, so the message names the
        // first bad argument.
        if (!number(shape, name, args[0], "top", c.top) ||
            !number(shape, name, args[1], "left", c.left) ||
            !number(shape, name, args[2], "bottom", c.bottom) ||
            !number(shape, name, args[3], "right", c.right) ||
            !number(shape, name, args[4], "line style", style) ||
            !literal(shape, name, args[5], "unit", unit))
            return false;
        // The limit keeps the cast to int below in range; 2.5 is refused here, while a negative
        // whole style passes.
        if (style != std::floor(style) || std::fabs(style) > 1e9)
            return fail(args[4].line, "the line style of hpBox is not a whole number");
        if (upperCase(unit) != "I")
            return fail(args[5].line, "the unit of hpBox is 'I' (inches), not '" + unit + "'");
        c.style = static_cast<int>(style);
        // Pushed only after all checks, so calls keep program order and none is half filled.
        page_.calls.push_back(c);
        return true;
    }
    if (u == "HPIATSAY") {
        PageCall c;
        c.kind = PageCallKind::text;
        c.line = name.line;
        if (!number(shape, name, args[0], "row", c.top) ||
            !number(shape, name, args[1], "column", c.left) ||
            !literal(shape, name, args[2], "text", c.text))
            return false;
        // A text has no extent of its own here; its end is set equal to its start.
        c.bottom = c.top;
        c.right = c.left;
        page_.calls.push_back(c);
        return true;
    }
    // hpSetFont, hpPrintOn, hpReset, hpPrintOff: the printer's state, nothing drawn.
    return true;
}

} // namespace

bool readPrintProgram(const char* bytes, std::size_t size, PrintedPage& page,
                      ReadFailure& failure) {
    // Needs a fresh parser for each program, as program() moves its page out and the lexer does
    // not rewind.
    Parser parser(bytes, size, failure);
    return parser.program(page);
}
