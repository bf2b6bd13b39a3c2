// The printing program's words: the bytes cut into names, numbers, literals,
// punctuation, comments and line ends, with a ';' that ends a line carrying
// the statement on to the next. What the comments mean is the parser's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TokenKind {
    end,           // the last byte, or DOS's end-of-file mark
    newline,       // a line end that ends a statement
    comment,       // text holds the whole comment, its marker too
    name,          // text as written
    number,        // text holds the digits and the point
    literal,       // text holds the bytes between the quotes
    punct,         // one byte, in punct
    assign,        // :=
    byteOrderMark, // UTF-8's, which no DOS program holds
    error,         // text holds what is wrong (an unterminated literal or comment)
};

struct Place {
    int line = 1;   // 1 for the first line
    int column = 1; // 1 for the line's first byte
};

struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;
    char punct = 0;
    Place at;
};

class Lexer {
  public:
    explicit Lexer(std::string_view bytes) : bytes_(bytes) {}
    // The next token; at the end, end again. The parser stops at an error.
    Token next();

  private:
    bool atEnd() const;
    char peek(std::size_t ahead = 0) const;
    bool atLineEnd() const;
    bool atLineComment() const;
    Place here() const;
    void takeLineEnd();
    void skipBlanks();
    Token lineComment();
    Token blockComment();
    bool carriesOn();
    Token name();
    Token number();
    Token literal();

    std::string_view bytes_;
    std::size_t offset_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
    bool statementStart_ = true; // where '*' begins a comment line
    bool joinsNextLine_ = false; // after a ';' that carries the statement on
};
