// Reads a Clipper program of the printing library's calls, as the program
// writer writes it and as a person editing it would: names in any letter case,
// comments of every kind, CR LF or LF line ends, literals in "", '' or []
// joined by + with CHR(n), and ; at a line's end to carry a statement on.
#pragma once

#include <cstddef>
#include <string>

#include "print/printed_page.h"

struct ReadFailure {
    int line = 0; // 1 for the first line
    std::string message;
};

// True when the whole program was understood; otherwise failure says where
// and what is wrong, and page is left as it was.
bool readPrintProgram(const char* bytes, std::size_t size, PrintedPage& page, ReadFailure& failure);
