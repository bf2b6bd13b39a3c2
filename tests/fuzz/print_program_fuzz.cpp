// The print command's reader on any bytes. A refusal names a line and a
// column of the input; an accepted program, written out again
// call by call, reads back as the same page; and the page draws, whatever its
// positions, styles and texts, into a small picture (and a PDF when short).
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "print/page_files.h"
#include "print/page_fonts.h"
#include "print/page_warnings.h"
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
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ProgramRead read = readPrintProgram(bytes);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        int lines = 1;
        for (const char c : bytes)
            lines += c == '\n';
        fuzzCheck(failure->line >= 1 && failure->line <= lines,
                  "a refusal names a line of the input");
        fuzzCheck(failure->column >= 1 && static_cast<size_t>(failure->column) <= size + 1,
                  "and a column of it");
        fuzzCheck(!failure->message.empty(), "a refusal says what is wrong");
        return 0;
    }
    const PrintedPage& page = std::get<PrintedPage>(read);
    for (const PageCall& c : page.calls)
        fuzzCheck(std::isfinite(c.top) && std::isfinite(c.left) && std::isfinite(c.bottom) &&
                      std::isfinite(c.right),
                  "every position read is finite");
    for (const PageWarning& w : pageWarnings(page))
        fuzzCheck(w.line >= 1 && !w.message.empty(), "a warning names a line and what is doubtful");

    const std::string again = programOf(page);
    const ProgramRead reread = readPrintProgram(again);
    fuzzCheck(std::holds_alternative<PrintedPage>(reread), "the page written out again is read");
    fuzzCheck(samePage(page, std::get<PrintedPage>(reread)), "and reads back as the same page");

    // Drawing a long page is the page files' business, not the reader's: the
    // reader's inputs run to its limits, the drawing stays quick.
    if (page.calls.size() > 200) return 0;
    static PageFonts fonts;
    std::string error, file;
    fuzzCheck(fonts.open(error), "the page's font is installed");
    fuzzCheck(pagePng(page, fonts, 12, file, error) && file.size() > 8, "the page draws");
    if (page.calls.size() <= 8)
        fuzzCheck(pagePdf(page, fonts, file, error) && file.size() > 8, "the page makes a PDF");
    return 0;
}
