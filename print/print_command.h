// `rovavororo print PROGRAM OUT`: the page a printing program prints, as a
// PDF (OUT ending in .pdf) or a 300 dots-an-inch PNG (.png). Opens no window.
#pragma once

#include <cstdio>
#include <string>

#include "print/printed_page.h"

// argv[1] is "print". Status 0 with the summary on out and a line on err for
// each doubtful call (PROGRAM:LINE: warning: ...); 2 when the program is
// refused (PROGRAM:LINE:COLUMN: on err, or too large), OUT is the program
// itself or the arguments are wrong; 1 when the program cannot be read or OUT
// cannot be written. OUT is only ever replaced whole, and not touched at all
// when the run fails.
int printCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

// "7 boxes and lines, 9 texts; 1 circle is not printed (test3.prg holds only
// its comment)", with the program's file name, and when there are texts a
// second line on the font they print in.
std::string printSummary(const PrintedPage& page, const std::string& programName);
