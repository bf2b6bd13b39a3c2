// The usage text and the version, and which arguments the entry answers itself.
#include "shell/command_line.h"

#include <cstring>

#ifndef ROVAVO_VERSION
// Sorts the command line before any window exists. A result without a value lets the caller go on,
// while a number is the status to exit with. Cases that belong elsewhere are let through first (no
// arguments, a subcommand word, one project file, the desktop start), then the two options are
// answered, and whatever is left is refused. Output goes to the streams the caller hands in, and
// nothing is kept between calls. The version is the build's ROVAVO_VERSION, or "unknown" when none
// is defined.
#define ROVAVO_VERSION "unknown"
#endif

namespace {

// Printed alone after a refusal and ahead of the details for --help, so it must make sense by
// itself. The literals join into one string, so each line needs its own \n.
constexpr const char* usage =
    "Usage: rovavororo                   the designer, in a window\n"
    "       rovavororo FORM              the designer on the project file FORM\n"
    "       rovavororo print PROGRAM OUT the page PROGRAM prints, without a window\n"
    "       rovavororo print FORM OUT    the page the project FORM prints\n"
    "       rovavororo print PROGRAM|FORM --printer[=NAME] [--copies=N]\n"
    "       rovavororo thumbnail FORM OUT.png SIZE\n"
    "       rovavororo make-prg FORM OUT.prg\n"
    "       rovavororo import PROGRAM FORM\n"
    "       rovavororo --desktop [FORM]  as the desktop starts it: always on a project\n"
    "       rovavororo --help | --version\n";

// Starts with an empty line because it follows the usage text directly. Both texts go out through
// fputs, so a percent sign added to them would print as it stands.
constexpr const char* details =
    "\n"
    "RovavoRoro lays out one printed letter-size page on a 640 x 480, 16-colour\n"
    "screen: boxes, circles, lines and one-line texts drawn with the tool box.\n"
    "Click to start a shape and click again to end it; the right button selects.\n"
    "Esc or Ctrl+C quits at once; Alt+Enter switches full screen on and off.\n"
    "\n"
    "FORM               a project file (FORM.rvf, say): the designer starts on the\n"
    "                   form it holds, or on an empty one if it is not there yet,\n"
    "                   and writes every change to it at once; Ctrl+Z undoes a\n"
    "                   change, Ctrl+Y (or Ctrl+Shift+Z) redoes it, and File >\n"
    "                   Open Project, Save Project and Save Project As work. A\n"
    "                   project open in one running designer is refused by another,\n"
    "                   by whatever name (a link, a hard link) it is given.\n"
    "                   Ctrl+P prints the page on a printer: a box lists the\n"
    "                   destinations (the default chosen) and the copies.\n"
    "print PROGRAM OUT  draws the page PROGRAM (a test3.prg written by File > Make\n"
    "                   PRG File) prints: a one-page PDF for OUT.pdf, a 300 dpi\n"
    "                   PNG for OUT.png; given a project, the page its program prints\n"
    "print PROGRAM|FORM --printer[=NAME] [--copies=N]\n"
    "                   sends the same page to the CUPS destination NAME (the\n"
    "                   default one without a name) on letter paper, unscaled;\n"
    "                   status 2 for an unknown NAME, 1 when CUPS cannot be\n"
    "                   reached (`lpstat -r` checks it) or refuses the job\n"
    "thumbnail FORM OUT.png SIZE  the project's printed page as a PNG whose longer\n"
    "                   side is SIZE pixels, as file managers show it\n"
    "make-prg FORM OUT  writes the program File > Make PRG File writes for the project\n"
    "                   FORM; never over FORM itself or another project\n"
    "import PROGRAM FORM  reads the boxes, lines and texts of a test3.prg into a new\n"
    "                   project FORM (circles are only comments there); never\n"
    "                   writes over an existing FORM\n"
    "--desktop [FORM]   the designer on FORM, else on the project used last, else on a\n"
    "                   new one in the documents folder (Untitled.rvf); a refusal is\n"
    "                   shown in the window too\n"
    "--help             shows this text\n"
    "--version          shows the version\n"
    "\n"
    "Files: the title picture VRNPCX.PCX and the documents vrnhelp.doc and\n"
    "vrndemo.doc are read from the current directory, else from the installed\n"
    "share/rovavororo beside the program's bin directory; File > Make PRG File\n"
    "writes test3.prg to the current directory.\n";

} // namespace

// The order of the tests decides the answer. `FORM extra` has two words, so it misses the one-file
// rule and is refused with FORM named; `--desktop a b` has one argument too many and is refused
// with --desktop named.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    // argv[1] is read from here on, so this test has to come first.
    if (argc < 2) return std::nullopt;
    const char* first = argv[1];
    // Only the word is compared; how many arguments follow is not judged here. Without this loop
    // `print A B` would miss the one-file rule and be refused.
    for (const char* command : {"print", "make-prg", "import", "thumbnail"})
        if (std::strcmp(first, command) == 0) return std::nullopt; // the command's own
    // One word that is no option: the project file to start on.
    if (argc == 2 && first[0] != '-') return std::nullopt;
    // The desktop's start, with the file it was given or none.
    if (std::strcmp(first, "--desktop") == 0 && argc <= 3) return std::nullopt;
    // -h is accepted as well, though the usage lists only the long form.
    const bool help = std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0;
    const bool version = std::strcmp(first, "--version") == 0;
    // Each option stands alone: anything beside it is as unknown as a stray word.
    const char* unknown = !help && !version ? first : argc > 2 ? argv[2] : nullptr;
    // Null only for --help or --version alone. `--help x` names x and `--help --version` names
    // --version; a lone `-` lands here too, since a leading dash keeps it from being a project
    // file.
    if (unknown != nullptr) {
        std::fprintf(err, "rovavororo: unknown argument '%s'\n", unknown);
        std::fputs(usage, err);
        return 2;
    }
    // Exactly one of help and version is true by now, so the else branch is the version.
    if (help) {
        std::fputs(usage, out);
        std::fputs(details, out);
    } else {
        std::fprintf(out, "rovavororo %s\n", ROVAVO_VERSION);
    }
    // An optional holding 0 still counts as having a value, so main exits with it instead of
    // starting the designer.
    return 0;
}
