// The parser of printing programs: one statement a line. The printing
// library's calls become page calls; the program's frame (FUNCTION, LOCAL,
// IF ... END, ?, QUIT, RETURN) is read and draws nothing; the comments are
// read for the circles the writer marks; anything else is refused with its
// line and column.
#include "print/program_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "print/program_lexer.h"

namespace {

// Folds only ASCII a to z, whatever the locale, so that names and keywords compare without regard
// to case while bytes above 127, such as code page 437's letters, pass unchanged.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperCase(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        c = upper(c);
    return u;
}

// Words a token for the middle of a refusal. A name or number is shown as written, but a literal
// is only called one, so its bytes never reach the message by this way.
std::string describe(const Token& t) {
    switch (t.kind) {
    case TokenKind::end:
        return "end of program";
    case TokenKind::newline:
        return "end of line";
    case TokenKind::name:
    case TokenKind::number:
        return t.text;
    case TokenKind::literal:
        return "a literal";
    case TokenKind::assign:
        return "':='";
    case TokenKind::byteOrderMark:
        return "a UTF-8 byte-order mark (the program must be saved without one)";
    case TokenKind::comment:
    case TokenKind::error:
    case TokenKind::punct:
        break;
    }
    char s[16];
    const unsigned char u = static_cast<unsigned char>(t.punct);
    // Only printable ASCII is shown as itself; another byte is given by its value, so 0x9B reads
    // "byte 155" and cannot garble the line.
    if (u >= 32 && u < 127)
        std::snprintf(s, sizeof s, "'%c'", t.punct);
    else
        std::snprintf(s, sizeof s, "byte %u", u);
    return s;
}

// The writer marks each circle with a comment "// Circle ...", as no call can
// print one; the summary says how many the page leaves out.
bool isCircleComment(const std::string& comment) {
    if (comment.compare(0, 2, "//") != 0) return false;
    std::size_t at = 2;
    while (at < comment.size() && (comment[at] == ' ' || comment[at] == '\t'))
        ++at;
    static const char word[] = "CIRCLE";
    for (const char* w = word; *w; ++w, ++at)
        if (at >= comment.size() || upper(comment[at]) != *w) return false;
    // The word must end here: "// Circle" and "// circle 2" count, "// Circles" and "// circle_a"
    // do not. A digit straight after it does not stop the match.
    if (at == comment.size()) return true;
    const char after = comment[at];
    return !((after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z') || after == '_');
}

// ---- values of arguments

struct Value {
    // An argument left empty between commas stays missing. It still counts towards the call's
    // number of arguments, and the reader of that argument refuses it by name.
    enum class Kind { missing, number, text } kind = Kind::missing;
    double number = 0;
    std::string text;
    Place at;
};

std::string numberText(double v) {
    char s[40];
    std::snprintf(s, sizeof s, "%.15g", v);
    return s;
}

// A number's digits as a double. Digits past what a double holds are not a
// place on any page; a fraction too small for one is nought.
double numberOf(const std::string& digits) {
    double v = 0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    const auto [end, error] = std::from_chars(first, last, v);
    // from_chars leaves v alone when the number is out of range, so the text decides: a nonzero
    // digit before the point means too large, otherwise too small. With no point, find gives npos,
    // and a long run such as 1 and 400 zeros becomes infinity, which number() and chr() refuse
    // later.
    if (error == std::errc::result_out_of_range || end != last)
        return digits.find_first_of("123456789") < digits.find('.') ? HUGE_VAL : 0.0;
    return v;
}

// Statements of the program's frame: read, never drawn. Clipper takes any
// keyword cut to its first four letters.
bool isFrameKeyword(const std::string& name) {
    static const char* const keywords[] = {"FUNCTION", "PROCEDURE", "LOCAL", "IF",   "ELSE",
                                           "ELSEIF",   "END",       "ENDIF", "QUIT", "RETURN"};
    const std::string u = upperCase(name);
    for (const char* k : keywords) {
        if (u == k) return true;
        // A cut keyword needs four letters or more and must be a prefix: FUNC and RETU pass, RET
        // does not. A name longer than the keyword fails, as strncmp then meets the keyword's
        // closing zero. IF and END match only whole, above.
        if (u.size() >= 4 && std::strncmp(k, u.c_str(), u.size()) == 0) return true;
    }
    return false;
}

// ---- the parser

class Parser;
// Declared ahead because the two types need each other: Call refers to its shape, and the shape's
// apply takes a Call.
struct CallShape;

// One call as written: its shape, its name as spelt and where, its values.
struct Call {
    // Refers to an entry of callShapes, which lasts as long as the program.
    const CallShape& shape;
    Token name;
    std::vector<Value> args;
};

// The printing library's calls, with the names as its manual spells them and
// what each does to the page.
struct CallShape {
    // Compared with the upper-cased name from the program, so it must be in capitals; the other
    // spelling is for messages.
    const char* upper;
    const char* name;
    // Must cover every index that apply reads from args, since the handlers do not check the size
    // themselves.
    std::size_t arguments;
    bool (Parser::*apply)(const Call&);
};

// Recursive descent with one token of lookahead. A method that returns true leaves token_ on the
// first token after what it read; one that returns false has its reason in failure_, and callers
// pass the false straight up. One parser reads one program, as program() moves the page out.
class Parser {
  public:
    // The lexer only views the bytes, so they must outlive the parser.
    explicit Parser(std::string_view bytes) : lexer_(bytes) {}
    ProgramRead program();

    // These three run from call() through callShapes, once the arguments are read and their number
    // is right.
    bool configure(const Call& call);
    bool box(const Call& call);
    bool say(const Call& call);
    // hpSetFont, hpPrintOn, hpReset, hpPrintOff: the printer's state, nothing drawn.
    bool printerState(const Call&) { return true; }

  private:
    bool advance();
    // Returns false so that a caller can record the reason and give up in one statement.
    bool fail(Place at, std::string message) {
        failure_ = {at.line, at.column, std::move(message)};
        return false;
    }
    // The line end itself is left for program() to take. A line end after a carrying ';' never
    // arrives as a token, so a statement may span lines.
    bool statementEnds() const {
        return token_.kind == TokenKind::newline || token_.kind == TokenKind::end;
    }
    bool isPunct(char c) const { return token_.kind == TokenKind::punct && token_.punct == c; }
    bool statement();
    bool skipStatement();
    bool call(const Token& name);
    bool arguments(Call& call);
    bool expression(Value& v);
    bool term(Value& v);
    bool chr(Value& v);
    bool number(const Call& call, std::size_t index, const char* what, double& out);
    bool literal(const Call& call, std::size_t index, const char* what, std::string& out);

    Lexer lexer_;
    Token token_;
    ReadFailure failure_;
    PrintedPage page_;
    int statements_ = 0;
    // Line of the last hpConfig accepted; 0 means none yet, as lines count from 1.
    int configLine_ = 0;
    int nesting_ = 0; // signs and CHR( around the term being read
};

// Stands after the class because pointers to its members need the full definition. A new call
// needs an entry here and a handler of the same signature.
const CallShape callShapes[] = {
    {"HPCONFIG", "hpConfig", 4, &Parser::configure},
    {"HPSETFONT", "hpSetFont", 0, &Parser::printerState},
    {"HPBOX", "hpBox", 6, &Parser::box},
    {"HPIATSAY", "hpIAtSay", 3, &Parser::say},
    {"HPPRINTON", "hpPrintOn", 0, &Parser::printerState},
    {"HPRESET", "hpReset", 0, &Parser::printerState},
    {"HPPRINTOFF", "hpPrintOff", 0, &Parser::printerState},
};

// The next token that is not a comment; circle comments are counted.
bool Parser::advance() {
    // Every token passes through here once, so a circle comment is counted once wherever it
    // stands, after a statement or inside a skipped one too.
    for (;;) {
        token_ = lexer_.next();
        if (token_.kind == TokenKind::error) return fail(token_.at, token_.text);
        if (token_.kind != TokenKind::comment) return true;
        if (isCircleComment(token_.text)) ++page_.circles;
    }
}

// The first advance fills token_, which the loop relies on. Each statement that succeeds stops at
// a line end or the end of the program, so the next turn begins on a fresh statement or a blank
// line.
ProgramRead Parser::program() {
    if (!advance()) return failure_;
    while (token_.kind != TokenKind::end) {
        if (token_.kind == TokenKind::newline) {
            if (!advance()) return failure_;
            continue;
        }
        if (!statement()) return failure_;
    }
    // An empty file, or one of comments alone, is no program that was meant
    // to print; a blank page would hide the mistake.
    if (statements_ == 0) return ReadFailure{1, 1, "the program holds no statement"};
    page_.calls.shrink_to_fit();
    // The move must be spelt out: page_ is a member, and returning it plainly would copy every
    // call.
    return std::move(page_);
}

// Reads to the statement's end; its literals must still be whole.
bool Parser::skipStatement() {
    // The tokens are still lexed, so an unterminated literal or comment here fails the whole read.
    while (!statementEnds())
        if (!advance()) return false;
    return true;
}

bool Parser::statement() {
    ++statements_;
    if (isPunct('?')) return skipStatement();
    if (token_.kind != TokenKind::name)
        return fail(token_.at, "a statement cannot begin with " + describe(token_));
    // A copy, because advance() overwrites token_ and the name is needed afterwards.
    const Token first = token_;
    // Tested before looking for '(' or ':=', so IF (x) is not taken for a call and LOCAL x := 0 is
    // not taken for an assignment. What follows on the statement is skipped unparsed.
    if (isFrameKeyword(first.text)) return skipStatement();
    if (!advance()) return false;
    // The variable's name is dropped; only the call on the right matters to the page.
    if (token_.kind == TokenKind::assign) {
        if (!advance()) return false;
        if (token_.kind != TokenKind::name)
            return fail(token_.at, "a call must follow ':=', not " + describe(token_));
        const Token callee = token_;
        if (!advance()) return false;
        if (!isPunct('(')) return fail(callee.at, "a call must follow ':=', not " + callee.text);
        return call(callee);
    }
    if (isPunct('(')) return call(first);
    return fail(first.at, "unknown statement " + first.text);
}

bool Parser::call(const Token& name) {
    const std::string u = upperCase(name.text);
    const CallShape* shape = nullptr;
    for (const CallShape& s : callShapes)
        if (u == s.upper) shape = &s;
    if (!shape) return fail(name.at, "unknown call " + name.text + "()");
    Call c{*shape, name, {}};
    if (!arguments(c)) return false;
    if (!statementEnds())
        return fail(token_.at, "unexpected " + describe(token_) + " after " + name.text + "()");
    // Checked after the arguments are read, so a mistake inside one is reported first. Empty ones
    // count: hpIAtSay(1,,'A') has three and passes here, then say() refuses the missing column.
    if (c.args.size() != shape->arguments) {
        char s[120];
        if (shape->arguments == 0)
            std::snprintf(s, sizeof s, "%s takes no arguments, not %zu", shape->name,
                          c.args.size());
        else
            std::snprintf(s, sizeof s, "%s takes %zu arguments, not %zu", shape->name,
                          shape->arguments, c.args.size());
        return fail(name.at, s);
    }
    return (this->*shape->apply)(c);
}

// At '(': the values up to the matching ')', which is taken too.
bool Parser::arguments(Call& call) {
    if (!advance()) return false;
    // Empty parentheses mean no arguments, not one missing argument.
    if (isPunct(')')) return advance();
    for (;;) {
        Value v;
        v.at = token_.at;
        // At a comma or ')' nothing is read and the value stays missing: (1,,2) gives three values
        // with the middle one missing, and (1,) gives two.
        if (!isPunct(',') && !isPunct(')') && !expression(v)) return false;
        call.args.push_back(std::move(v));
        if (isPunct(')')) return advance();
        if (!isPunct(','))
            return fail(token_.at, "unexpected " + describe(token_) + " in the arguments of " +
                                       call.name.text);
        if (!advance()) return false;
    }
}

// Joins terms from left to right, adding numbers or appending literals. '-' is only a sign, never
// an operator: 3+-1 gives 2, while 3-1 stops after the 3 and the caller refuses the '-'.
bool Parser::expression(Value& v) {
    if (!term(v)) return false;
    while (isPunct('+')) {
        const Place at = token_.at;
        if (!advance()) return false;
        Value more;
        if (!term(more)) return false;
        if (v.kind == Value::Kind::number && more.kind == Value::Kind::number)
            v.number += more.number;
        else if (v.kind == Value::Kind::text && more.kind == Value::Kind::text)
            v.text += more.text;
        else
            return fail(at, "'+' cannot join a number and a literal");
    }
    return true;
}

// Holds one level of nesting while a term inside another is read.
class Nesting {
  public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    // Runs on every return from chr(), so failures too give the level back.
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    // Asked after the constructor has added its own level, so a depth equal to the limit is still
    // allowed.
    bool tooDeep() const { return depth_ > programNestingLimit; }

  private:
    int& depth_;
};

bool Parser::term(Value& v) {
    v.at = token_.at;
    // A run of signs is read in a loop; each counts as a level, so that a run
    // no person writes is refused like a deep nesting.
    const int outer = nesting_;
    bool negate = false;
    while (isPunct('-') || isPunct('+')) {
        // The levels stay held while the term after the signs is read, so signs and CHR( draw on
        // one limit, which also bounds the recursion of term(), chr() and expression().
        if (++nesting_ > programNestingLimit) {
            const Place at = token_.at;
            nesting_ = outer;
            return fail(at, "nested too deep");
        }
        // Flips on '-' and keeps its value on '+': --5 goes true, then false, and stays 5; -+5
        // ends true and becomes -5.
        negate = negate != isPunct('-');
        if (!advance()) {
            nesting_ = outer;
            return false;
        }
    }
    // Must be worked out before nesting_ is put back, as the raised level is the only trace of a
    // sign.
    const bool hasSign = nesting_ != outer;
    const Place signAt = v.at;
    // Moved past the signs for the time being, so that an unknown value or a bad CHR is reported
    // at its own column; chr() relies on this place.
    v.at = token_.at;
    bool read = false;
    if (token_.kind == TokenKind::number) {
        v.kind = Value::Kind::number;
        v.number = numberOf(token_.text);
        read = advance();
    } else if (token_.kind == TokenKind::literal) {
        v.kind = Value::Kind::text;
        v.text = token_.text;
        read = advance();
    } else if (token_.kind == TokenKind::name && upperCase(token_.text) == "CHR") {
        read = chr(v);
    } else if (token_.kind == TokenKind::name) {
        read = fail(v.at, "unknown value " + token_.text + " (only numbers, literals and CHR(n))");
    } else {
        read = fail(token_.at, "unexpected " + describe(token_));
    }
    nesting_ = outer;
    v.at = signAt; // a value stands where its first sign does
    if (!read) return false;
    // A leading '+' is refused before a literal too, though it would change nothing.
    if (hasSign && v.kind != Value::Kind::number)
        return fail(v.at, "a sign stands before a number, not a literal");
    if (negate) v.number = -v.number;
    return true;
}

// At CHR: the byte of CHR(n) as a one-byte literal.
bool Parser::chr(Value& v) {
    const Nesting nesting(nesting_);
    if (nesting.tooDeep()) return fail(token_.at, "nested too deep");
    if (!advance()) return false;
    if (!isPunct('(')) return fail(v.at, "CHR must be followed by '('");
    if (!advance()) return false;
    Value n;
    // A whole expression may stand inside: CHR(60+5) gives the byte 65, 'A'.
    if (!expression(n)) return false;
    if (!isPunct(')')) return fail(token_.at, "unexpected " + describe(token_) + " in CHR()");
    if (n.kind != Value::Kind::number) return fail(v.at, "CHR takes a number, not a literal");
    // Written as a negated range so that a NaN, which fails every comparison, is refused along
    // with infinities; the conversion below then has a value it can hold.
    if (!(n.number >= 0 && n.number <= 255))
        return fail(v.at, "CHR(" + numberText(n.number) + ") is not a byte (0 to 255)");
    if (n.number != std::floor(n.number))
        return fail(v.at, "CHR(" + numberText(n.number) + ") is not a whole number");
    v.kind = Value::Kind::text;
    // Goes through int because a double of 196 does not fit a signed char, and converting it
    // directly would be undefined. CHR(0) gives a literal of one zero byte, not an empty one.
    v.text.assign(1, static_cast<char>(static_cast<int>(n.number)));
    return advance();
}

bool Parser::number(const Call& call, std::size_t index, const char* what, double& out) {
    const Value& v = call.args[index];
    // A missing argument has no text of its own to point at, so the call's name is given as the
    // place.
    const Place at = v.kind == Value::Kind::missing ? call.name.at : v.at;
    const std::string of = std::string("the ") + what + " of " + call.shape.name;
    if (v.kind == Value::Kind::missing) return fail(at, of + " is missing");
    if (v.kind != Value::Kind::number) return fail(at, of + " is not a number");
    // Infinity comes from a number with too many digits, or from a sum that overflows; no
    // coordinate may hold it.
    if (!std::isfinite(v.number)) return fail(at, of + " is not finite");
    out = v.number;
    return true;
}

bool Parser::literal(const Call& call, std::size_t index, const char* what, std::string& out) {
    const Value& v = call.args[index];
    const Place at = v.kind == Value::Kind::missing ? call.name.at : v.at;
    const std::string of = std::string("the ") + what + " of " + call.shape.name;
    if (v.kind == Value::Kind::missing) return fail(at, of + " is missing");
    if (v.kind != Value::Kind::text) return fail(at, of + " is not a literal");
    out = v.text;
    return true;
}

bool Parser::configure(const Call& call) {
    std::string paper, turn;
    if (!literal(call, 0, "paper", paper)) return false;
    if (!literal(call, 1, "orientation", turn)) return false;
    if (upperCase(paper) != "LETTER")
        return fail(call.args[0].at, "hpConfig prints on 'LETTER' paper only, not '" + paper + "'");
    if (upperCase(turn) != "P" && upperCase(turn) != "L")
        return fail(call.args[1].at,
                    "the orientation of hpConfig is 'P' or 'L', not '" + turn + "'");
    // The last two arguments must be there, but their values are not used.
    for (std::size_t i = 2; i < 4; ++i)
        if (call.args[i].kind == Value::Kind::missing)
            return fail(call.name.at,
                        "argument " + std::to_string(i + 1) + " of hpConfig is missing");
    const bool landscape = upperCase(turn) == "L";
    if (configLine_ && landscape != page_.landscape)
        return fail(call.name.at, std::string("the page is already ") +
                                      (page_.landscape ? "landscape" : "portrait") +
                                      " (hpConfig on line " + std::to_string(configLine_) + ")");
    page_.landscape = landscape;
    configLine_ = call.name.at.line;
    return true;
}

bool Parser::box(const Call& call) {
    PageCall c;
    c.kind = PageCallKind::box;
    c.line = call.name.at.line;
    double style = 0;
    std::string unit;
    // Stops at the first argument that is wrong, so failure_ keeps the leftmost one's reason.
    if (!number(call, 0, "top", c.top) || !number(call, 1, "left", c.left) ||
        !number(call, 2, "bottom", c.bottom) || !number(call, 3, "right", c.right) ||
        !number(call, 4, "line style", style) || !literal(call, 5, "unit", unit))
        return false;
    // The bound keeps the cast to int below within range; negative whole numbers pass.
    if (style != std::floor(style) || std::fabs(style) > 1e9)
        return fail(call.args[4].at, "the line style of hpBox is not a whole number");
    if (upperCase(unit) != "I")
        return fail(call.args[5].at, "the unit of hpBox is 'I' (inches), not '" + unit + "'");
    c.style = static_cast<int>(style);
    // Appended as read, which keeps the calls in program order.
    page_.calls.push_back(std::move(c));
    return true;
}

bool Parser::say(const Call& call) {
    PageCall c;
    c.kind = PageCallKind::text;
    c.line = call.name.at.line;
    if (!number(call, 0, "row", c.top) || !number(call, 1, "column", c.left) ||
        !literal(call, 2, "text", c.text))
        return false;
    // A text has no extent here, so its far corner repeats its start rather than staying at
    // nought.
    c.bottom = c.top;
    c.right = c.left;
    page_.calls.push_back(std::move(c));
    return true;
}

} // namespace

ProgramRead readPrintProgram(std::string_view bytes) {
    // The temporary parser lives until the result is made, and the page owns copies of its texts,
    // so the caller may drop the bytes afterwards.
    return Parser(bytes).program();
}

std::string describeReadFailure(const std::string& program, const ReadFailure& failure) {
    // Gives program, line, column and reason, as in "page.prg:12:5: unknown call FOO()".
    return program + ":" + std::to_string(failure.line) + ":" + std::to_string(failure.column) +
           ": " + failure.message;
}
