// `rovavororo print PROGRAM OUT`: the page a printing program prints, as a
// PDF (OUT ending in .pdf) or a 300 dots-an-inch PNG (.png); with --printer,
// the same PDF sent to a CUPS destination. Opens no window.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "print/printed_page.h"

// argv[1] is "print". Status 0 with the summary on out and a line on err for
// each doubtful call (PROGRAM:LINE: warning: ...); 2 when the program cannot
// be read (not there, not a plain file, unreadable) or is refused
// (PROGRAM:LINE:COLUMN: on err, or too large), OUT is the program itself or
// the arguments are wrong; 1 when OUT cannot be written. OUT is only ever replaced whole, and not touched at all
// when the run fails.
// With --printer[=NAME] (and --copies=N) instead of OUT: 0 once the
// scheduler holds the job ("NAME: sent to DEST as job N" on out), 2 for a
// destination that is not there (the message lists those there are), 1 when
// the printing system cannot be reached, has no destination, does not answer
// in time or refuses the job.
int printCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

// Where the page goes: the file OUT, or a CUPS destination (empty: the
// default one) with a number of copies (0: the destination's default).
struct PrintTarget {
    std::string output;
    bool printer = false;
    std::string destination;
    int copies = 0;
};
// argv[3] on: OUT, or --printer[=NAME] and --copies=N in either order; none,
// after the usage on err, when they are wrong. `what` names argv[2] in the
// usage ("PROGRAM", "FORM").
std::optional<PrintTarget> readPrintTarget(int argc, char** argv, const char* what, std::FILE* err);
// How a run names the program it prints. printCommand's: PROGRAM as given in
// refusals, its file name in the summary, "PROGRAM:LINE" before a warning. A
// program made for the run names what it was made from instead.
struct ProgramNaming {
    std::string program; // before a refusal's ": " (and ":LINE:COLUMN")
    std::string summary; // "(SUMMARY holds only its comment)"
    // Before a warning's ": warning: ", for the page's call of that index at
    // that line; empty for PROGRAM:LINE.
    std::function<std::string(std::size_t call, int line)> warningPlace;
};
// The page of the program at `program` to the target; a job is named
// `jobName` (the file the user printed). The print command's statuses.
int printProgram(const std::string& program, const PrintTarget& target, const std::string& jobName,
                 const ProgramNaming& naming, std::FILE* out, std::FILE* err);

// "7 boxes and lines, 9 texts; 1 circle is not printed (test3.prg holds only
// its comment)", with the program's file name, and when there are texts a
// second line on the font they print in.
std::string printSummary(const PrintedPage& page, const std::string& programName);
