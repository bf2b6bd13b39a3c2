// The print command from its arguments, as the entry runs it, on a PROGRAM of
// any bytes that is a plain file, a sparse file past the size limit, a FIFO
// with no writer, a directory or a device, with OUT new, old, in no directory
// or the program itself by its name, a symbolic link or a hard link.
// Whatever happens the program stays as it was; a failure leaves OUT as it
// was; success ends with a PDF in OUT; the status is one of 0, 1 and 2 and a
// refusal says why.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "print/program_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/print/print_run.h"

namespace fs = std::filesystem;

namespace {

enum class Program : uint8_t { plain, pastSizeLimit, fifo, directory, device, count };
enum class Out : uint8_t { fresh, old, sameName, symbolicLink, hardLink, noDirectory, count };

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

int fuzzPrintCommand(const uint8_t* data, size_t size) {
    FuzzBytes in(data, size);
    const auto programKind = static_cast<Program>(in.byte() % static_cast<uint8_t>(Program::count));
    const auto outKind = static_cast<Out>(in.byte() % static_cast<uint8_t>(Out::count));
    std::string text;
    while (!in.empty())
        text += static_cast<char>(in.byte());

    const fs::path dir = fs::path(fuzzScratchDirectory()) / "print";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    // A name that ends in .pdf, so that OUT can name the program itself.
    fs::path program = dir / "test3.pdf";
    switch (programKind) {
    case Program::plain:
        put(program, text);
        break;
    case Program::pastSizeLimit:
        put(program, text);
        fuzzCheck(truncate(program.c_str(), static_cast<off_t>(programSizeLimit + 1)) == 0,
                  "a sparse program past the limit is made");
        break;
    case Program::fifo:
        fuzzCheck(mkfifo(program.c_str(), 0600) == 0, "a FIFO for the program is made");
        break;
    case Program::directory:
        fs::create_directory(program);
        break;
    case Program::device:
        program = "/dev/zero";
        break;
    case Program::count:
        break;
    }
    const bool plainProgram = programKind == Program::plain;
    fs::path out = dir / "page.pdf";
    switch (outKind) {
    case Out::fresh:
    case Out::count:
        break;
    case Out::old:
        put(out, "the old page");
        break;
    case Out::sameName:
        out = program;
        break;
    case Out::symbolicLink:
        fs::create_symlink(program, out);
        break;
    case Out::hardLink:
        if (plainProgram) fs::create_hard_link(program, out);
        break;
    case Out::noDirectory:
        out = dir / "none" / "page.pdf";
        break;
    }
    const bool outIsProgram =
        plainProgram &&
        (outKind == Out::sameName || outKind == Out::symbolicLink || outKind == Out::hardLink);
    const std::string oldOut = outKind == Out::old ? "the old page" : "";

    const printtest::PrintRun run = printtest::runPrint(program.string(), out.string());
    const int status = run.status;
    const std::string &said = run.out, &complaint = run.err;

    fuzzCheck(status == 0 || status == 1 || status == 2, "the status is 0, 1 or 2");
    if (plainProgram)
        fuzzCheck(printtest::fileBytes(program) == text, "the program stays as it was");
    if (!plainProgram || outIsProgram || outKind == Out::noDirectory)
        fuzzCheck(status != 0, "no page from a program that is not a plain file, over itself, or "
                               "where OUT cannot be");
    if (status != 0) {
        fuzzCheck(said.empty() && !complaint.empty(), "a failure says why, and no summary");
        if (outKind == Out::fresh || outKind == Out::old || outKind == Out::noDirectory)
            fuzzCheck(fs::exists(out) == (outKind == Out::old) &&
                          (outKind != Out::old || printtest::fileBytes(out) == oldOut),
                      "a failure leaves OUT as it was");
        return 0;
    }
    fuzzCheck(!said.empty() && said.back() == '\n', "success prints the summary");
    fuzzCheck(printtest::fileBytes(out).rfind("%PDF-", 0) == 0, "success leaves a PDF in OUT");
    return 0;
}
