// Programs made to break the print command: nesting past the reader's depth,
// endless sign runs, files that never end or never open, a file past the size
// limit and OUT that is the program itself. Each is refused with its message
// and status, and neither OUT nor the program changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "print/program_file.h"
#include "print/program_reader.h"
#include "tests/print/print_run.h"

namespace fs = std::filesystem;

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// hpIAtSay(1, 1, CHR(CHR(...65...))) with `depth` CHR( around the number, or
// hpBox's top behind `depth` signs.
std::string nestedChr(int depth) {
    return "hpIAtSay(1, 1, " + repeated("CHR(", depth) + "65" + std::string(depth, ')') + ")\n";
}
std::string signRun(int signs, char sign = '-') {
    return "hpBox(" + std::string(static_cast<std::size_t>(signs), sign) + "1, 1, 2, 2, 1, 'I')\n";
}

} // namespace

TEST(ProgramLimits, NestingAndSignRunsStopAtTheReadersDepth) {
    const std::string inChr = "hpIAtSay(1, 1, CHR(";
    const int limit = programNestingLimit;
    const struct {
        const char* what;
        std::string program;
        bool read;
    } cases[] = {
        {"256 signs", signRun(limit), true},
        {"257 signs", signRun(limit + 1), false},
        {"60,000 signs", signRun(60000), false},
        {"60,000 plus signs", signRun(60000, '+'), false},
        {"CHR( and 255 signs", inChr + std::string(limit - 1, '+') + "65))\n", true},
        {"CHR( and 256 signs", inChr + std::string(limit, '+') + "65))\n", false},
        {"257 CHR(", nestedChr(limit + 1), false},
        {"20,000 CHR(", nestedChr(20000), false},
        {"CHR( and signs by turns",
         "hpIAtSay(1, 1, " + repeated("CHR(-", 129) + "1" + std::string(129, ')') + ")\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRead read = readPrintProgram(c.program);
        if (c.read) {
            EXPECT_TRUE(std::holds_alternative<PrintedPage>(read));
            continue;
        }
        const auto* failure = std::get_if<ReadFailure>(&read);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->line, 1);
        EXPECT_EQ(failure->message, "nested too deep");
    }
    // The limit's exact column: the 257th sign.
    const ProgramRead read = readPrintProgram(signRun(programNestingLimit + 1));
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read).column,
              static_cast<int>(std::string("hpBox(").size()) + programNestingLimit + 1);
}

TEST(ProgramLimits, HostileFilesAreRefusedAndNothingIsWritten) {
    const PrintScratch dir("hostile");
    const std::string old = dir.write("old.pdf", "the old page");
    const std::string fifo = (dir.path() / "fifo.prg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = (dir.path() / "huge.prg").string();
    ASSERT_EQ(truncate(dir.write("huge.prg", "hpReset()\n").c_str(),
                       static_cast<off_t>(programSizeLimit) + 1),
              0);
    // At the limit exactly the file is read, and refused for what it holds.
    const std::string full = dir.write("full.prg", "hpReset()\n");
    ASSERT_EQ(truncate(full.c_str(), static_cast<off_t>(programSizeLimit)), 0);
    const std::string limit = std::to_string(programSizeLimit);
    const std::string deep = dir.write("deep.prg", nestedChr(20000));
    const std::string signs = dir.write("signs.prg", signRun(60000));
    const struct {
        const char* what;
        std::string program;
        int status;
        std::string message;
    } cases[] = {
        {"20,000 nested CHR(", deep, 2, deep + ":1:1040: nested too deep"},
        {"60,000 signs", signs, 2, signs + ":1:263: nested too deep"},
        {"/dev/zero", "/dev/zero", 2, "/dev/zero: cannot be read: it is a character device"},
        {"a FIFO with no writer", fifo, 2, fifo + ": cannot be read: it is a FIFO"},
        {"a directory", dir.path().string(), 2,
         dir.path().string() + ": cannot be read: it is a directory"},
        {"at the size limit", full, 2, full + ":2:1: a statement cannot begin with byte 0"},
        {"past the size limit", sparse, 2,
         sparse + ": too large (" + std::to_string(programSizeLimit + 1) + " bytes; at most " +
             limit + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintRun run = runPrint(c.program, old);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fileBytes(old), "the old page");
    }
}

TEST(ProgramLimits, OutThatIsTheProgramIsRefusedBeforeAnythingIsWritten) {
    const PrintScratch dir("same");
    const std::string bytes = framedProgram("hpBox(1, 1, 2, 2, 1, 'I')\n");
    // A program whose name ends in .pdf, so that it can be given as OUT.
    const std::string program = dir.write("page.pdf", bytes);
    const fs::path symlink = dir.path() / "link.pdf", hardLink = dir.path() / "hard.png";
    fs::create_symlink(program, symlink);
    fs::create_hard_link(program, hardLink);
    for (const std::string& out :
         {program, symlink.string(), hardLink.string(), (dir.path() / "." / "page.pdf").string()}) {
        SCOPED_TRACE(out);
        const PrintRun run = runPrint(program, out);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  out + ": is " + program + " itself; the page would replace the program\n");
        EXPECT_EQ(fileBytes(program), bytes);
    }
    EXPECT_TRUE(fs::is_symlink(symlink));
    EXPECT_EQ(fs::hard_link_count(program), 2u);
    // Through the link as PROGRAM the same holds.
    EXPECT_EQ(runPrint(symlink.string(), program).status, 2);
    EXPECT_EQ(fileBytes(program), bytes);
}
