// The print command as the entry runs it: malformed programs refused with
// their line and nothing written (an old OUT stays byte for byte), the
// failures of reading and writing, and the summary line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "print/print_command.h"
#include "tests/print/print_run.h"

namespace fs = std::filesystem;

namespace {

// One refused program and the report it must draw. The line and column count from 1 and must match
// exactly, while the message need only occur somewhere in the error text, so a row may give just a
// telling part of it.
struct Malformed {
    const char* what;
    // A std::string rather than a literal, since some rows are joined at run time from
    // numberOfDigits.
    std::string program;
    int line, column;
    const char* message;
};

// A row of n nines. With 400 of them the number is far above the largest double, about 1.8e308, so
// it is well formed as digits and yet has no finite value.
std::string numberOfDigits(int n) {
    return std::string(static_cast<std::size_t>(n), '9');
}

// The column is that of the token at fault, not always the start of the statement. In hpIAtSay(1,
// 1, 'a' + CHR(300)) the name and its parenthesis fill columns 1 to 9, the literal starts at 16,
// the plus sign is at 20 and CHR at 22, which is the column expected. A wrong number of arguments
// is reported at the call's name instead, and an unterminated literal at its opening quote.
const Malformed malformed[] = {
    {"an empty program", "", 1, 1, "the program holds no statement"},
    {"a program of comments and blank lines", "// Circle\n* a note\n/* more */\n\n&& end\n", 1, 1,
     "the program holds no statement"},
    {"a UTF-8 byte-order mark", "\xEF\xBB\xBFhpReset()\n", 1, 1,
     "a statement cannot begin with a UTF-8 byte-order mark"},
    {"an unknown call", "hpPrintOn()\nhpCircle(1, 2, 3)\n", 2, 1, "unknown call hpCircle()"},
    {"an unknown call in an assignment", "nErr := hpConfigure('LETTER')\n", 1, 9,
     "unknown call hpConfigure()"},
    {"too few arguments", "\n\nhpBox(1, 2, 3, 4, 1)\n", 3, 1, "hpBox takes 6 arguments, not 5"},
    {"too many arguments", "hpIAtSay(1, 2, 'a', 'b')\n", 1, 1, "hpIAtSay takes 3 arguments, not 4"},
    {"arguments to a call that takes none", "hpSetFont('Courier', 12)\n", 1, 1,
     "hpSetFont takes no arguments, not 2"},
    {"an empty argument", "hpBox(1, , 3, 4, 1, 'I')\n", 1, 1, "the left of hpBox is missing"},
    {"an unterminated double-quoted literal", "hpPrintOn()\nhpIAtSay(1, 1, \"abc)\n", 2, 16,
     "unterminated literal"},
    {"an unterminated single-quoted literal at the end", "hpIAtSay(1, 1, 'abc", 1, 16,
     "unterminated literal"},
    {"a bracket literal cut by the end-of-file byte", "hpIAtSay(1, 1, [ab\x1A])\n", 1, 16,
     "unterminated literal"},
    {"an unterminated block comment", "hpReset()\n\n/* never\nclosed\n", 3, 1,
     "unterminated /* comment"},
    {"CHR of more than a byte", "hpIAtSay(1, 1, 'a' + CHR(300))\n", 1, 22,
     "CHR(300) is not a byte (0 to 255)"},
    {"CHR of one past a byte", "hpIAtSay(1, 1, CHR(256))\n", 1, 16,
     "CHR(256) is not a byte (0 to 255)"},
    {"CHR of a negative number", "hpIAtSay(1, 1, CHR(-1))\n", 1, 16, "CHR(-1) is not a byte"},
    {"CHR of a fraction", "hpIAtSay(1, 1, CHR(65.5))\n", 1, 16, "CHR(65.5) is not a whole number"},
    {"a literal for a coordinate", "hpBox('1', 2, 3, 4, 1, 'I')\n", 1, 7,
     "the top of hpBox is not a number"},
    {"a variable for a coordinate", "hpIAtSay(nRow, 1, 'a')\n", 1, 10, "unknown value nRow"},
    {"a coordinate too large to be finite", "hpIAtSay(1, " + numberOfDigits(400) + ", 'a')\n", 1,
     13, "the column of hpIAtSay is not finite"},
    {"a sign before a literal", "hpBox(1, -'2', 3, 4, 1, 'I')\n", 1, 10,
     "a sign stands before a number, not a literal"},
    {"a signed coordinate too large to be finite",
     "hpIAtSay(1, - -" + numberOfDigits(400) + ", 'a')\n", 1, 13,
     "the column of hpIAtSay is not finite"},
    {"a number for the text", "hpIAtSay(1, 1, 2)\n", 1, 16,
     "the text of hpIAtSay is not a literal"},
    {"a number joined to a literal", "hpIAtSay(1, 1, 'a' + 2)\n", 1, 20,
     "'+' cannot join a number and a literal"},
    {"a line style with decimals", "hpBox(1, 2, 3, 4, 1.5, 'I')\n", 1, 19,
     "the line style of hpBox is not a whole number"},
    {"a unit other than inches", "hpBox(1, 2, 3, 4, 1, 'C')\n", 1, 22,
     "the unit of hpBox is 'I' (inches), not 'C'"},
    {"paper other than letter", "nErr := hpConfig('A4', 'P', 1, 'II')\n", 1, 18,
     "hpConfig prints on 'LETTER' paper only, not 'A4'"},
    {"an unknown orientation", "hpConfig('LETTER', 'X', 1, 'II')\n", 1, 20,
     "the orientation of hpConfig is 'P' or 'L', not 'X'"},
    {"a second orientation", "hpConfig('LETTER', 'P', 1, 'II')\nhpConfig('LETTER', 'L', 1, 'II')\n",
     2, 1, "the page is already portrait (hpConfig on line 1)"},
    {"two calls on one line", "hpReset() hpPrintOff()\n", 1, 11,
     "unexpected hpPrintOff after hpReset()"},
    {"an unknown statement", "FUNCTION MAIN()\nSET PRINTER ON\n", 2, 1, "unknown statement SET"},
    {"a statement of a number", "12\n", 1, 1, "a statement cannot begin with 12"},
    {"an assignment of a value", "nErr := 5\n", 1, 9, "a call must follow ':=', not 5"},
    {"a missing closing parenthesis", "hpBox(1, 2, 3, 4, 1, 'I'\n", 1, 25,
     "unexpected end of line in the arguments of hpBox"},
    {"CR LF lines counted", "hpPrintOn()\r\nhpSetFont()\r\nhpBox(1, 2)\r\n", 3, 1,
     "hpBox takes 6 arguments"},
    {"lines inside a block comment counted", "/* one\ntwo\nthree */ hpFoo()\n", 3, 10,
     "unknown call hpFoo()"},
    {"the line of a carried-on argument", "hpBox(1, 2, ;\n 3, 'x', 1, 'I')\n", 2, 5,
     "the right of hpBox is not a number"},
};

} // namespace

// Runs each row twice, once onto a file that exists and once onto a path that does not, so that a
// refusal is shown neither to touch the one nor to create the other.
TEST(PrintCommand, MalformedProgramsAreRefusedWithTheirLineAndWriteNothing) {
    const PrintScratch dir("malformed");
    // Plain text and no real PDF, so even a correct page written over it would change the bytes
    // compared below.
    const std::string old = dir.write("old.pdf", "the old page");
    for (const Malformed& m : malformed) {
        SCOPED_TRACE(m.what);
        // The same name for every row, so each program overwrites the last and the count of files
        // at the end does not grow with the table.
        const std::string program = dir.write("test3.prg", m.program);
        for (const std::string& out : {old, (dir.path() / "new.png").string()}) {
            const PrintRun run = runPrint(program, out);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            // The prefix an editor can jump to: path, line, column. A row with 2 and 1 expects the
            // program's path followed by ":2:1: ".
            const std::string where =
                program + ":" + std::to_string(m.line) + ":" + std::to_string(m.column) + ": ";
            // rfind with position 0 can match at the very start only, so this is a test for a
            // prefix: nothing may be printed before the position.
            EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
            EXPECT_NE(run.err.find(m.message), std::string::npos) << run.err;
            // One newline means one report: the first fault ends the run and no further errors
            // follow from it.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        EXPECT_EQ(fileBytes(old), "the old page");
        EXPECT_FALSE(fs::exists(dir.path() / "new.png"));
    }
    // The two are old.pdf and test3.prg. A temporary file left by any of the refused runs would
    // make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "nothing left beside the files";
}

// The program here is well formed, so the outcome of each row hangs on its paths alone.
TEST(PrintCommand, FailuresToReadOrWriteAndWrongArgumentsWriteNothing) {
    const PrintScratch dir("failures");
    const std::string program =
        dir.write("test3.prg", framedProgram("hpBox(1, 1, 2, 2, 1, 'I')\n"));
    // Status 2 stands for a program that cannot be read or an OUT of the wrong kind, status 1 for
    // an OUT of the right kind that cannot be written.
    const struct {
        const char* what;
        std::string program, out;
        int status;
        const char* message;
    } cases[] = {
        {"no program", (dir.path() / "missing.prg").string(), (dir.path() / "a.pdf").string(), 2,
         "missing.prg: cannot be read"},
        {"a directory for the program", dir.path().string(), (dir.path() / "a.pdf").string(), 2,
         "cannot be read"},
        {"OUT in no directory", program, (dir.path() / "none" / "a.pdf").string(), 1,
         "a.pdf: cannot be written: No such file or directory"},
        {"OUT neither PDF nor PNG", program, (dir.path() / "a.jpg").string(), 2,
         "OUT must end in .pdf or .png"},
        {"OUT with no extension", program, (dir.path() / "pdf").string(), 2,
         "OUT must end in .pdf or .png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintRun run = runPrint(c.program, c.out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Also holds for the row whose directory is missing: exists() gives false when a parent is
        // absent, and the run must not have made that parent.
        EXPECT_FALSE(fs::exists(c.out));
    }
    // Capitals in the extension are still a PDF.
    EXPECT_EQ(runPrint(program, (dir.path() / "PAGE.PDF").string()).status, 0);
    // A PDF file starts with these bytes, so the capitals chose the format as well as passing the
    // check of the extension.
    EXPECT_EQ(fileBytes(dir.path() / "PAGE.PDF").rfind("%PDF-", 0), 0u);

    // printCommand is called directly because runPrint always passes an OUT. argv needs writable
    // char pointers, hence named strings that outlive the call. The count of 3 leaves out the
    // closing null.
    std::string a0 = "rovavororo", a1 = "print", a2 = program;
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(printCommand(3, argv, out, err), 2) << "OUT missing";
    // Zeroed and longer than the six bytes read, so the text is terminated for the string
    // comparison.
    char usage[16] = {};
    // The stream stands at its end after the writing, and C requires a repositioning between
    // writing and reading the same stream.
    std::rewind(err);
    EXPECT_EQ(std::fread(usage, 1, 6, err), 6u);
    EXPECT_STREQ(usage, "Usage:") << "the usage line begins as the program's others do";
    // The position moves with each byte written, so 0 shows that the usage went to the error
    // stream alone.
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
    std::fclose(err);
}

TEST(PrintCommand, ASuccessfulRunReplacesOutAndSaysWhatWasDrawn) {
    const PrintScratch dir("success");
    // The circle exists only as a comment in the body, and the summary must still count it from
    // there.
    const std::string program =
        dir.write("test3.prg", framedProgram("// Box/Rectangle\nhpBox(1, 1, 2, 2, 1, 'I')\n"
                                             "// Circle (only supported in release version)\n"
                                             "// Text\nhpIAtSay(3, 1, \"Total\")\n"));
    // An OUT that already exists, to show that success replaces what a refusal leaves alone.
    const std::string out = dir.write("page.png", "the old page");
    const PrintRun run = runPrint(program, out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "1 box or line, 1 text; 1 circle is not printed (test3.prg holds only its comment)\n" +
            printFontNote);
    // The eight-byte PNG signature at the very start, where the old text stood.
    EXPECT_EQ(fileBytes(out).rfind("\x89PNG\r\n\x1A\n", 0), 0u);
}

// Checks the wording of printSummary on pages built by hand, with no program parsed and no file
// written.
TEST(PrintCommand, TheSummaryCountsCallsAndCircles) {
    // Builds a page with the given counts. Calls of one kind are identical, as only their number
    // matters here.
    auto pageOf = [](int boxes, int texts, int circles) {
        PrintedPage p;
        for (int i = 0; i < boxes; ++i)
            p.calls.push_back({PageCallKind::box, 1, 1, 2, 2, 1, "", 1});
        for (int i = 0; i < texts; ++i)
            p.calls.push_back({PageCallKind::text, 1, 1, 1, 1, 0, "a", 1});
        // Circles are a plain count beside the calls, since they draw nothing.
        p.circles = circles;
        return p;
    };
    // One takes the singular, zero and more the plural, each noun on its own. The circle clause is
    // left out when there are none, and its verb and last noun follow the count too.
    const struct {
        int boxes, texts, circles;
        const char* line;
    } cases[] = {
        {7, 9, 1,
         "7 boxes and lines, 9 texts; 1 circle is not printed (test3.prg holds only its comment)"},
        {0, 0, 0, "0 boxes and lines, 0 texts"},
        {1, 1, 0, "1 box or line, 1 text"},
        {2, 0, 3,
         "2 boxes and lines, 0 texts; 3 circles are not printed (test3.prg holds only their "
         "comments)"},
    };
    for (const auto& c : cases) {
        // printSummary returns its text without a final newline, so the note's own is cut off and
        // one is put before it. With no texts there is no note at all.
        const std::string note =
            c.texts > 0 ? "\n" + printFontNote.substr(0, printFontNote.size() - 1) : "";
        EXPECT_EQ(printSummary(pageOf(c.boxes, c.texts, c.circles), "test3.prg"), c.line + note);
    }
}
