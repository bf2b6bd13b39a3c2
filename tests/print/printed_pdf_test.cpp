// The printed page as a PDF: one letter page in points, portrait or
// landscape, whose text poppler's pdftotext gives back, code page 437 bytes
// as their Unicode characters.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "print/cp437.h"
#include "tests/print/print_run.h"

namespace {

// What a command prints on standard output.
std::string commandOutput(const std::string& command) {
    // Stays empty when the command cannot be started, so callers then fail on the text they search
    // for rather than on a null stream.
    std::string text;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return text;
    char chunk[4096];
    // Reads until fread gives 0; appending by length keeps bytes of zero, and a short chunk at the
    // end adds just its own n bytes.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;)
        text.append(chunk, n);
    pclose(p);
    return text;
}

std::string printedPdf(const PrintScratch& dir, const std::string& program) {
    const std::string out = (dir.path() / "page.pdf").string();
    const PrintRun run = runPrint(dir.write("test3.prg", program), out);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the path is still returned and the checks that follow fail in turn.
    EXPECT_EQ(run.status, 0) << run.err;
    return out;
}

} // namespace

TEST(PrintedPdf, OneLetterPageInEachOrientation) {
    const PrintScratch dir("pdf-pages");
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const std::string pdf =
            printedPdf(dir, framedProgram("hpBox(1.00, 1.00, 2.00, 2.00, 1, 'I')\n", landscape));
        // Quotes keep a temporary path with spaces in one piece for the shell. Standard error is
        // joined in so that a missing tool or a bad PDF shows in the failure's text.
        const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>&1");
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        // 8.5 by 11 inches at 72 points an inch is 612 by 792; landscape swaps the two. The runs
        // of spaces are pdfinfo's own column padding and have to match exactly.
        EXPECT_NE(info.find(landscape ? "Page size:       792 x 612 pts"
                                      : "Page size:       612 x 792 pts (letter)"),
                  std::string::npos)
            << info;
    }
}

TEST(PrintedPdf, PdftotextHoldsThePrintedTexts) {
    const PrintScratch dir("pdf-texts");
    // A hand-edited landscape program: lower-case names, joined literals.
    const std::string pdf = printedPdf(dir, "hpprinton()\n"
                                            "nerr := hpconfig('LETTER', 'L', 1, 'II')\n"
                                            "hpiatsay(1.00, 1.00, \"Invoice \" + 'No. ' + [42])\n"
                                            "hpiatsay(2.00, 1.00, 'Caf' + chr(130) + ' ' + "
                                            "chr(156) + '5 ' + chr(171))\n"
                                            "hpiatsay(3.00, 9.00, \"Page 1\")\n"
                                            "hpprintoff()\n");
    const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_NE(info.find("Page size:       792 x 612 pts"), std::string::npos) << info;
    // The lone dash sends the text to standard output, and -layout keeps texts that share a row
    // together.
    const std::string text = commandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("Invoice No. 42"), std::string::npos) << text;
    // The bytes 130, 156 and 171 come back as é, £ and ½, so the PDF carries a mapping to Unicode
    // and not just the right shapes.
    EXPECT_NE(text.find("Caf\u00E9 \u00A35 \u00BD"), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1"), std::string::npos) << text;
}

TEST(PrintedPdf, CodePage437BytesAreTheirUnicodeCharacters) {
    // Samples the ranges that differ: printable ASCII maps to itself, the control bytes 1, 13 and
    // 31 and byte 127 to pictures, 0 to a space, and the upper half to letters, signs and line
    // pieces. 0xFF is a no-break space, not an ordinary one.
    const struct {
        unsigned char byte;
        char32_t unicode;
    } cases[] = {
        {'A', U'A'},       {' ', U' '},       {'~', U'~'},       {0, U' '},
        {1, U'\u263A'},    {13, U'\u266A'},   {31, U'\u25BC'},   {127, U'\u2302'},
        {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9C, U'\u00A3'}, {0xB3, U'\u2502'},
        {0xC4, U'\u2500'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'},
        {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp437ToUnicode(c.byte), c.unicode) << "byte " << int(c.byte);
}
