// The print command: read the program, draw its page, replace OUT with the
// file, and say what was drawn.
#include "print/print_command.h"

#include <cerrno>
#include <cstring>

#include "kit/file_replace.h"
#include "print/page_files.h"
#include "print/program_reader.h"

namespace {

// Only `s` is folded to lower case, so `tail` must be given in lower case: "A.PDF" matches ".pdf",
// but nothing could ever match ".PDF".
bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

bool readWhole(const char* path, std::string& bytes) {
    // Binary mode, since a text-mode read can fold CR LF and, on some systems, stop at byte 0x1A;
    // the reader deals with both itself.
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, n);
    // fread gives 0 at the end of the file and on an error alike, so only ferror tells a whole
    // file from one cut short. After an error `bytes` may hold the part already read.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Nought takes the plural: 0 gives "0 texts", 1 gives "1 text".
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string printSummary(const PrintedPage& page, const std::string& programName) {
    std::size_t boxes = 0, texts = 0;
    // A line is a box call with equal rows or columns, so both fall under `boxes`.
    for (const PageCall& c : page.calls)
        (c.kind == PageCallKind::text ? texts : boxes) += 1;
    std::string line =
        counted(boxes, "box or line", "boxes and lines") + ", " + counted(texts, "text", "texts");
    const std::size_t circles = static_cast<std::size_t>(page.circles);
    if (circles == 1)
        line += "; 1 circle is not printed (" + programName + " holds only its comment)";
    else if (circles > 1)
        line += "; " + std::to_string(circles) + " circles are not printed (" + programName +
                " holds only their comments)";
    return line;
}

int printCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc != 4) {
        std::fprintf(err, "usage: %s print PROGRAM OUT.pdf|OUT.png\n", argc > 0 ? argv[0] : "");
        return 2;
    }
    const std::string program = argv[2], output = argv[3];
    // The ending picks the format and is checked before the program is read, so a wrong OUT costs
    // no work.
    const bool pdf = endsWith(output, ".pdf");
    if (!pdf && !endsWith(output, ".png")) {
        std::fprintf(err, "%s: OUT must end in .pdf or .png\n", output.c_str());
        return 2;
    }
    std::string bytes;
    if (!readWhole(program.c_str(), bytes)) {
        std::fprintf(err, "%s: cannot be read: %s\n", program.c_str(), std::strerror(errno));
        return 1;
    }
    PrintedPage page;
    ReadFailure failure;
    if (!readPrintProgram(bytes.data(), bytes.size(), page, failure)) {
        std::fprintf(err, "%s:%d: %s\n", program.c_str(), failure.line, failure.message.c_str());
        return 2;
    }
    PageFonts fonts;
    std::string file, error;
    // The && stops at fonts that cannot be opened, so no page is drawn without them; both steps
    // report through the same `error`.
    const bool drawn =
        fonts.open(error) && (pdf ? pagePdf(page, fonts, file, error)
                                  : pagePng(page, fonts, printDotsPerInch, file, error));
    if (!drawn) {
        std::fprintf(err, "%s: the page cannot be drawn: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    // The file is complete in memory by now and each earlier failure has returned, so OUT is first
    // touched here.
    if (replaceFile(output.c_str(), file.data(), file.size()) != FileReplace::replaced) {
        std::fprintf(err, "%s: cannot be written\n", output.c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", printSummary(page, baseName(program)).c_str());
    return 0;
}
