// Reads a Clipper program of the printing library's calls, as the program
// writer writes it and as a person editing it would: names in any letter case,
// comments of every kind, CR LF or LF line ends, literals in "", '' or []
// joined by + with CHR(n), and ; at a line's end to carry a statement on.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "print/printed_page.h"

// Where the reading stopped and why.
struct ReadFailure {
    int line = 0;   // 1 for the first line
    int column = 0; // 1 for the line's first byte
    std::string message;
};

// The page the whole program prints, or the first thing in it that is wrong.
using ProgramRead = std::variant<PrintedPage, ReadFailure>;

// Signs and CHR( inside one another deeper than this are refused as "nested
// too deep": no program a person writes comes near, and the reader's own
// recursion stays small.
constexpr int programNestingLimit = 256;

ProgramRead readPrintProgram(std::string_view bytes);

// "PROGRAM:LINE:COLUMN: what is wrong", the line a refusal is told in.
std::string describeReadFailure(const std::string& program, const ReadFailure& failure);
