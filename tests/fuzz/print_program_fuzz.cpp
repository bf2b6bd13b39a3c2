// The print command's reader on any bytes. A refusal names a line of the
// input and leaves the page untouched; an accepted program, written out again
// call by call, reads back as the same page; and the page draws, whatever its
// positions, styles and texts, into a small picture (and a PDF when short).
#include <cmath>
#include <cstdio>
#include <string>

#include "print/page_files.h"
#include "print/page_fonts.h"
#include "print/program_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

// A number the reader takes back exactly: no exponent, all the digits needed.
std::string exactNumber(double v) {
    char s[1500];
    std::snprintf(s, sizeof s, "%.17g", v);
    if (std::string(s).find_first_of("eE") == std::string::npos) return s;
    std::snprintf(s, sizeof s, "%.1080f", v);
    std::string t = s;
    while (t.back() == '0')
        t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

// A string expression of the bytes: each as CHR(n), joined by +.
std::string expressionOf(const std::string& bytes) {
    if (bytes.empty()) return "\"\"";
    std::string e;
    for (unsigned char c : bytes) {
        if (!e.empty()) e += " + ";
        e += "CHR(" + std::to_string(c) + ")";
    }
    return e;
}

std::string programOf(const PrintedPage& page) {
    std::string p = page.landscape ? "hpConfig('LETTER', 'L', 1, 'II')\n"
                                   : "hpConfig('LETTER', 'P', 1, 'II')\n";
    for (int i = 0; i < page.circles; ++i)
        p += "// Circle\n";
    for (const PageCall& c : page.calls) {
        if (c.kind == PageCallKind::box)
            p += "hpBox(" + exactNumber(c.top) + ", " + exactNumber(c.left) + ", " +
                 exactNumber(c.bottom) + ", " + exactNumber(c.right) + ", " +
                 std::to_string(c.style) + ", 'I')\n";
        else
            p += "hpIAtSay(" + exactNumber(c.top) + ", " + exactNumber(c.left) + ", " +
                 expressionOf(c.text) + ")\n";
    }
    return p;
}

bool samePage(const PrintedPage& a, const PrintedPage& b) {
    if (a.landscape != b.landscape || a.circles != b.circles || a.calls.size() != b.calls.size())
        return false;
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const PageCall &x = a.calls[i], &y = b.calls[i];
        if (x.kind != y.kind || x.top != y.top || x.left != y.left || x.bottom != y.bottom ||
            x.right != y.right || x.style != y.style || x.text != y.text)
            return false;
    }
    return true;
}

} // namespace

int fuzzPrintProgram(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    PrintedPage page;
    page.circles = -7; // a mark: a refusal leaves the page as it was
    ReadFailure failure;
    if (!readPrintProgram(bytes, size, page, failure)) {
        int lines = 1;
        for (size_t i = 0; i < size; ++i)
            lines += bytes[i] == '\n';
        fuzzCheck(failure.line >= 1 && failure.line <= lines,
                  "a refusal names a line of the input");
        fuzzCheck(!failure.message.empty(), "a refusal says what is wrong");
        fuzzCheck(page.circles == -7 && page.calls.empty(), "a refusal leaves the page alone");
        return 0;
    }
    for (const PageCall& c : page.calls)
        fuzzCheck(std::isfinite(c.top) && std::isfinite(c.left) && std::isfinite(c.bottom) &&
                      std::isfinite(c.right),
                  "every position read is finite");

    const std::string again = programOf(page);
    PrintedPage reread;
    fuzzCheck(readPrintProgram(again.data(), again.size(), reread, failure),
              "the page written out again is read");
    fuzzCheck(samePage(page, reread), "and reads back as the same page");

    static PageFonts fonts;
    std::string error, file;
    fuzzCheck(fonts.open(error), "the page's font is installed");
    fuzzCheck(pagePng(page, fonts, 12, file, error) && file.size() > 8, "the page draws");
    if (page.calls.size() <= 8)
        fuzzCheck(pagePdf(page, fonts, file, error) && file.size() > 8, "the page makes a PDF");
    return 0;
}
