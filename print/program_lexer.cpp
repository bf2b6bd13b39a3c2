// The lexer of printing programs: one token at a time, each with its line
// and column, so that every refusal can say where it stands.
#include "print/program_lexer.h"

namespace {

// DOS editors end a file with this byte; nothing after it is read.
constexpr char endOfFileMark = 0x1A;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

bool Lexer::atEnd() const {
    return offset_ >= bytes_.size() || bytes_[offset_] == endOfFileMark;
}

char Lexer::peek(std::size_t ahead) const {
    return offset_ + ahead < bytes_.size() ? bytes_[offset_ + ahead] : endOfFileMark;
}

bool Lexer::atLineEnd() const {
    return peek() == '\n' || (peek() == '\r' && peek(1) == '\n');
}

bool Lexer::atLineComment() const {
    return (peek() == '/' && peek(1) == '/') || (peek() == '&' && peek(1) == '&');
}

Place Lexer::here() const {
    return {line_, static_cast<int>(offset_ - lineStart_) + 1};
}

void Lexer::takeLineEnd() {
    offset_ += peek() == '\r' ? 2 : 1;
    lineStart_ = offset_;
    ++line_;
}

void Lexer::skipBlanks() {
    while (!atEnd() && isBlank(peek()) && !atLineEnd())
        ++offset_;
}

// From its marker to the line's end, which is left for the statement.
Token Lexer::lineComment() {
    Token t{TokenKind::comment, {}, 0, here()};
    const std::size_t from = offset_;
    while (!atEnd() && !atLineEnd())
        ++offset_;
    t.text.assign(bytes_.substr(from, offset_ - from));
    return t;
}

Token Lexer::blockComment() {
    Token t{TokenKind::comment, {}, 0, here()};
    const std::size_t from = offset_;
    offset_ += 2;
    for (;;) {
        if (atEnd()) return {TokenKind::error, "unterminated /* comment", 0, t.at};
        if (peek() == '*' && peek(1) == '/') break;
        if (peek() == '\n') {
            lineStart_ = offset_ + 1;
            ++line_;
        }
        ++offset_;
    }
    offset_ += 2;
    t.text.assign(bytes_.substr(from, offset_ - from));
    return t;
}

// At ';': true, with the ';' taken, when only blanks and a line comment stand
// between it and the line's end, so the statement goes on on the next line.
bool Lexer::carriesOn() {
    std::size_t after = offset_ + 1;
    while (after < bytes_.size() && (bytes_[after] == ' ' || bytes_[after] == '\t'))
        ++after;
    const std::size_t saved = offset_;
    offset_ = after;
    if (atLineEnd() || atLineComment()) return true;
    offset_ = saved;
    return false;
}

Token Lexer::name() {
    Token t{TokenKind::name, {}, 0, here()};
    const std::size_t from = offset_;
    while (!atEnd() && (isLetter(peek()) || isDigit(peek())))
        ++offset_;
    t.text.assign(bytes_.substr(from, offset_ - from));
    return t;
}

Token Lexer::number() {
    Token t{TokenKind::number, {}, 0, here()};
    const std::size_t from = offset_;
    while (!atEnd() && isDigit(peek()))
        ++offset_;
    if (peek() == '.' && isDigit(peek(1))) {
        ++offset_;
        while (!atEnd() && isDigit(peek()))
            ++offset_;
    }
    t.text.assign(bytes_.substr(from, offset_ - from));
    return t;
}

// In "", '' or [], on one line; the bytes between are taken as they are.
Token Lexer::literal() {
    const Place at = here();
    const char close = peek() == '[' ? ']' : peek();
    const std::size_t from = ++offset_;
    while (!atEnd() && !atLineEnd() && peek() != close)
        ++offset_;
    if (atEnd() || peek() != close) return {TokenKind::error, "unterminated literal", 0, at};
    Token t{TokenKind::literal, std::string(bytes_.substr(from, offset_ - from)), 0, at};
    ++offset_;
    return t;
}

Token Lexer::next() {
    for (;;) {
        skipBlanks();
        if (atEnd()) return {TokenKind::end, {}, 0, here()};
        if (atLineEnd()) {
            const Place at = here();
            takeLineEnd();
            if (joinsNextLine_) {
                joinsNextLine_ = false;
                continue;
            }
            statementStart_ = true;
            return {TokenKind::newline, {}, 0, at};
        }
        const char c = peek();
        if (atLineComment() || (c == '*' && statementStart_)) return lineComment();
        if (c == '/' && peek(1) == '*') return blockComment();
        if (c == ';' && carriesOn()) {
            joinsNextLine_ = true;
            continue;
        }
        statementStart_ = false;
        if (isLetter(c)) return name();
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return number();
        if (c == '"' || c == '\'' || c == '[') return literal();
        const Place at = here();
        if (c == ':' && peek(1) == '=') {
            offset_ += 2;
            return {TokenKind::assign, {}, 0, at};
        }
        if (bytes_.substr(offset_, 3) == "\xEF\xBB\xBF") {
            offset_ += 3;
            return {TokenKind::byteOrderMark, {}, 0, at};
        }
        ++offset_;
        return {TokenKind::punct, {}, c, at};
    }
}
