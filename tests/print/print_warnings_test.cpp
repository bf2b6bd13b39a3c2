// The print command's warnings: a page with doubtful calls is still printed
// (status 0, OUT written), with one line on standard error for each call that
// puts ink off the paper or draws nothing, naming the call's line.
#include <gtest/gtest.h>

#include <string>

#include "tests/print/print_run.h"

namespace {

// The first body line of framedProgram's page stands on this line.
constexpr int firstBodyLine = 10;

} // namespace

// Each row is a page of a single call, so whatever is warned about can only come from that call.
TEST(PrintWarnings, DoubtfulCallsAreNamedWithTheirLineAndThePageIsPrinted) {
    // The arguments of hpBox run top, left, bottom, right, and equal tops and bottoms or lefts and
    // rights make it a line. Touching an edge is still on the page: 75 cells from 1 in end at 8.5
    // in, 76 at 8.6. A row of 10.9 in fails because 12 points more, a sixth of an inch, reach
    // about 11.07.
    const struct {
        const char* what;
        std::string body; // one call
        // Turns the paper to 11 in across and 8.5 in down, so a right side at 10 in fits while a
        // line at row 9 falls below the page.
        bool landscape;
        const char* warning; // empty: none
    } cases[] = {
        {"a box on the page", "hpBox(1, 1, 2, 2, 1, 'I')", false, ""},
        {"a box to the page's very edges", "hpBox(0, 0, 11, 8.5, 1, 'I')", false, ""},
        {"a box partly left of the page", "hpBox(1, -0.9, 2, 2, 1, 'I')", false,
         "the box runs past the page's edge"},
        {"a box past the bottom", "hpBox(10, 1, 11.5, 2, 1, 'I')", false,
         "the box runs past the page's edge"},
        {"a box wholly off the page", "hpBox(12, 1, 13, 2, 1, 'I')", false,
         "the box lies wholly off the page"},
        {"a portrait box that fits only in landscape", "hpBox(1, 1, 2, 10, 1, 'I')", true, ""},
        {"a landscape line below the page", "hpBox(9, 1, 9, 2, 1, 'I')", true,
         "the line lies wholly off the page"},
        {"a box of line style 0", "hpBox(1, 1, 2, 2, 0, 'I')", false,
         "the box has line style 0: no outline prints"},
        {"a line of line style 0", "hpBox(1, 1, 1, 2, 0, 'I')", false,
         "the line has line style 0, no pen; it prints thin"},
        {"a text on the page", "hpIAtSay(1, 1, 'Total')", false, ""},
        // 75 cells of 0.1 in from 1 in reach 8.5 in exactly.
        {"a text to the right edge", "hpIAtSay(1, 1, '" + std::string(75, 'x') + "')", false, ""},
        {"a text one cell past the right edge", "hpIAtSay(1, 1, '" + std::string(76, 'x') + "')",
         false, "the text runs past the page's edge"},
        {"a text whose row leaves no room for the font", "hpIAtSay(10.9, 1, 'Total')", false,
         "the text runs past the page's edge"},
        {"a text below the page", "hpIAtSay(12.5, 1, 'Total')", false,
         "the text lies wholly off the page"},
        {"a text left of the page", "hpIAtSay(1, -0.5, 'Total')", false,
         "the text runs past the page's edge"},
    };
    const PrintScratch dir("warnings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string program =
            dir.write("test3.prg", framedProgram(c.body + "\n", c.landscape));
        const PrintRun run = runPrint(program, (dir.path() / "page.pdf").string());
        EXPECT_EQ(run.status, 0);
        // Built in full: path, line and text, with no column, unlike the report of a refused
        // program.
        const std::string want = *c.warning ? program + ":" + std::to_string(firstBodyLine) +
                                                  ": warning: " + c.warning + "\n"
                                            : "";
        // Compares the whole of the error stream, so a second or a needless warning fails the row
        // as well.
        EXPECT_EQ(run.err, want);
        EXPECT_NE(run.out, "") << "the summary";
        EXPECT_EQ(fileBytes(dir.path() / "page.pdf").rfind("%PDF-", 0), 0u);
    }
}

// Two of the three calls are doubtful, with a good one between them that must stay unnamed yet
// still count as a line.
TEST(PrintWarnings, EachDoubtfulCallHasItsOwnLineInTheProgramsOrder) {
    const PrintScratch dir("warning-lines");
    const std::string program =
        dir.write("test3.prg", framedProgram("hpBox(1, 1, 2, 2, 0, 'I')\n"
                                             "hpIAtSay(1, 1, 'fine')\n"
                                             "hpBox(-3, -3, -2, -2, 0, 'I')\n"));
    const PrintRun run = runPrint(program, (dir.path() / "page.pdf").string());
    EXPECT_EQ(run.status, 0);
    // The last box has two faults and gets two lines, the one about its place before the one about
    // its style.
    EXPECT_EQ(run.err, program + ":10: warning: the box has line style 0: no outline prints\n" +
                           program + ":12: warning: the box lies wholly off the page\n" + program +
                           ":12: warning: the box has line style 0: no outline prints\n");
}
