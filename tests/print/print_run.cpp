// The print tests' shared helpers (print_run.h).
#include "tests/print/print_run.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "print/print_command.h"

namespace fs = std::filesystem;

namespace printtest {

// Gives a test its own directory, runs the print command in it with temporary files for its two
// streams, and reads back what was written. The process id in the directory's name keeps test
// processes running at once apart, and clearing it first removes what an earlier run with the same
// id left.
PrintScratch::PrintScratch(const std::string& name)
    : path_(fs::temp_directory_path() / ("rovaprint-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

PrintScratch::~PrintScratch() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string PrintScratch::write(const std::string& name, const std::string& bytes) const {
    const fs::path p = path_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

namespace {

std::string drained(std::FILE* f) {
    std::string s;
    // Writing left the position at the end; C also requires repositioning between writing and
    // reading.
    std::rewind(f);
    // An int keeps the byte 0xFF distinct from EOF.
    for (int c; (c = std::fgetc(f)) != EOF;)
        s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

} // namespace

PrintRun runPrint(const std::string& program, const std::string& out) {
    std::string a0 = "rovavororo", a1 = "print", a2 = program, a3 = out;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    std::FILE* o = std::tmpfile();
    std::FILE* e = std::tmpfile();
    PrintRun run;
    run.status = printCommand(4, argv, o, e);
    run.out = drained(o);
    run.err = drained(e);
    return run;
}

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string framedProgram(const std::string& body, bool landscape) {
    return std::string("FUNCTION MAIN()\nLOCAL nErr\nIF !ISPRINTER()\n   ? 'ERROR: Printer "
                       "problem.'\n   QUIT\nEND\nhpPrintOn()\nnErr := hpConfig('LETTER', '") +
           (landscape ? "L" : "P") + "', 1, 'II')\nhpSetFont()\n" + body +
           "hpReset()\nhpPrintOff()\nRETURN (NIL)\n";
}

} // namespace printtest
