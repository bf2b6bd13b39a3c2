// The print command: read the program, draw its page, replace OUT with the
// file, and say what was drawn and what looks wrong.
#include "print/print_command.h"

#include <cerrno>
#include <cstring>

#include "kit/file_replace.h"
#include "print/cups_printer.h"
#include "print/page_files.h"
#include "print/page_warnings.h"
#include "print/program_file.h"
#include "print/program_reader.h"

namespace {

// Runs the print command from arguments to exit status. readPrintTarget settles where the page
// goes, then printProgram reads the program, prints warnings, draws the page in memory and only at
// the end replaces the output file or sends a print job. Each stage returns early with its own
// message on err, so the summary appears on out only after the file is replaced or the job
// accepted. The ProgramNaming passed along decides how messages name the program, apart from the
// path that is opened.
bool endsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        // Only the letters of s are lowered, so OUT.PDF matches ".pdf" but tail itself must be
        // given in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

// Only 1 takes the singular: "1 text", but "0 texts" and "2 texts".
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // With no slash the path is already the name; "a/b.prg" gives "b.prg".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replaces OUT; the reason it could not, when it could not.
bool writeOut(const std::string& output, const std::string& file, std::string& reason) {
    // Cleared so that a value left by some earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (replaceFile(output.c_str(), file.data(), file.size()) == FileReplace::replaced) return true;
    reason = errno != 0 ? std::strerror(errno) : "the write failed";
    return false;
}

// The drawn PDF as a job; a destination that is not there is the user's
// slip (2), the rest is the printing system's (1).
int sendToPrinter(const PrintedPage& page, std::string pdf, const PrintTarget& target,
                  const std::string& programName, const std::string& jobName, std::FILE* out,
                  std::FILE* err) {
    PrintJob job;
    job.destination = target.destination;
    job.pdf = std::move(pdf);
    job.title = jobName;
    job.copies = target.copies;
    job.landscape = page.landscape;
    // The wait is sent in milliseconds, while the trouble message below is given the same wait in
    // seconds.
    const PrintJobResult sent = sendPrintJob(job, printerWaitSeconds * 1000);
    if (sent.trouble != PrinterTrouble::none) {
        std::fprintf(err, "%s: %s\n", jobName.c_str(),
                     describePrinterTrouble(sent.trouble, sent.reason, sent.destination,
                                            sent.destinations, printerWaitSeconds)
                         .c_str());
        return sent.trouble == PrinterTrouble::unknown ? 2 : 1;
    }
    std::fprintf(out, "%s\n%s: sent to %s as job %d\n", printSummary(page, programName).c_str(),
                 jobName.c_str(), sent.destination.c_str(), sent.jobId);
    return 0;
}

} // namespace

std::string printSummary(const PrintedPage& page, const std::string& programName) {
    std::size_t boxes = 0, texts = 0;
    // Boxes and lines are counted together, as whatever is not a text.
    for (const PageCall& c : page.calls)
        (c.kind == PageCallKind::text ? texts : boxes) += 1;
    std::string line =
        counted(boxes, "box or line", "boxes and lines") + ", " + counted(texts, "text", "texts");
    // Circles are a separate count on the page, so they add nothing to the two totals above.
    const std::size_t circles = static_cast<std::size_t>(page.circles);
    if (circles == 1)
        line += "; 1 circle is not printed (" + programName + " holds only its comment)";
    else if (circles > 1)
        line += "; " + std::to_string(circles) + " circles are not printed (" + programName +
                " holds only their comments)";
    // The program sets the printer's font once, so the screen's pitch and
    // size of a text are not what the paper shows.
    if (texts > 0)
        line += "\nTexts print in the printer's default font (10 characters an inch, 12 points), "
                "whatever their size on the screen.";
    return line;
}

std::optional<PrintTarget> readPrintTarget(int argc, char** argv, const char* what,
                                           std::FILE* err) {
    const char* self = argc > 0 ? argv[0] : "";
    // Returns nullopt so that a caller can print the usage and refuse in one statement.
    const auto usage = [&] {
        std::fprintf(err,
                     "Usage: %s print %s OUT.pdf|OUT.png\n"
                     "       %s print %s --printer[=NAME] [--copies=N]\n",
                     self, what, self, what);
        return std::nullopt;
    };
    // Something must follow argv[2], so a returned target also means that argv[2] exists;
    // printCommand relies on this.
    if (argc < 4) return usage();
    PrintTarget target;
    bool copiesGiven = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--printer" || a.rfind("--printer=", 0) == 0) {
            // A second --printer is refused rather than replacing the first destination.
            if (target.printer) return usage();
            target.printer = true;
            // "--printer=" is 10 characters long, so both "--printer" and "--printer=" leave the
            // destination empty, which means the default one.
            target.destination = a.size() > 10 ? a.substr(10) : "";
        } else if (a.rfind("--copies=", 0) == 0) {
            // The order of the tests below matters: std::stoi runs only on one to four digits, so
            // it can neither throw nor overflow. "0012" gives 12, while "0000" and "12345" are
            // refused, as is a second --copies.
            const std::string n = a.substr(9);
            // As many as a scheduler allows by default.
            if (copiesGiven || n.empty() || n.size() > 4 ||
                n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1) {
                std::fprintf(err, "%s: the number of copies is a whole number from 1 to 9999\n",
                             a.c_str());
                return std::nullopt;
            }
            copiesGiven = true;
            target.copies = std::stoi(n);
        } else if (target.output.empty() && a.rfind("--", 0) != 0) {
            // The first argument not starting with "--" is the output file; another one falls
            // through to the usage.
            target.output = a;
        } else {
            return usage();
        }
    }
    // Exactly one of printer and output must be given: the two sides are equal when both are there
    // or both are missing. Copies make sense only with a printer.
    if (target.printer == !target.output.empty() || (copiesGiven && !target.printer))
        return usage();
    return target;
}

int printCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    const std::optional<PrintTarget> target = readPrintTarget(argc, argv, "PROGRAM", err);
    if (!target) return 2;
    const std::string program = argv[2];
    return printProgram(program, *target, baseName(program), {program, baseName(program), nullptr},
                        out, err);
}

int printProgram(const std::string& program, const PrintTarget& target, const std::string& jobName,
                 const ProgramNaming& naming, std::FILE* out, std::FILE* err) {
    const std::string& output = target.output;
    // A printer is always sent the PDF, and output is then empty, so its ending is not looked at.
    const bool pdf = target.printer || endsWith(output, ".pdf");
    if (!pdf && !endsWith(output, ".png")) {
        std::fprintf(err, "%s: OUT must end in .pdf or .png\n", output.c_str());
        return 2;
    }
    ProgramFileRead fileRead = readProgramFile(program);
    // The path at the front of the message is cut off and naming.program put in its place, so a
    // program made for the run is reported under the name of its source. A message without that
    // path is kept whole.
    if (const auto* failed = std::get_if<ProgramFileFailure>(&fileRead)) {
        // The message begins with the program's path.
        std::fprintf(
            err, "%s%s\n", naming.program.c_str(),
            failed->message.substr(failed->message.rfind(program, 0) == 0 ? program.size() : 0)
                .c_str());
        return failed->status;
    }
    ProgramFile& file = std::get<ProgramFile>(fileRead);
    // Checked before anything is drawn, as writing the page would destroy the program it came
    // from.
    if (!target.printer && isProgramFile(output, file)) {
        std::fprintf(err, "%s: is %s itself; the page would replace the program\n", output.c_str(),
                     naming.program.c_str());
        return 2;
    }
    ProgramRead read = readPrintProgram(file.bytes);
    file.bytes = std::string(); // the page holds all it needs
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        std::fprintf(err, "%s\n", describeReadFailure(naming.program, *failure).c_str());
        return 2;
    }
    const PrintedPage& page = std::get<PrintedPage>(read);
    std::size_t call = 0; // the warnings come in the calls' order
    for (const PageWarning& w : pageWarnings(page)) {
        while (call + 1 < page.calls.size() && page.calls[call].line != w.line)
            ++call;
        const std::string place = naming.warningPlace
                                      ? naming.warningPlace(call, w.line)
                                      : naming.program + ":" + std::to_string(w.line);
        std::fprintf(err, "%s: warning: %s\n", place.c_str(), w.message.c_str());
    }

    PageFonts fonts;
    std::string drawn, error;
    // The order matters: drawing starts only when the font has opened, and error holds the reason
    // of whichever step failed.
    if (!fonts.open(error) || !(pdf ? pagePdf(page, fonts, drawn, error)
                                    : pagePng(page, fonts, printDotsPerInch, drawn, error))) {
        std::fprintf(err, "%s: the page cannot be drawn: %s\n",
                     target.printer ? jobName.c_str() : output.c_str(), error.c_str());
        return 1;
    }
    if (target.printer)
        return sendToPrinter(page, std::move(drawn), target, naming.summary, jobName, out, err);
    std::string reason;
    // The whole file is already in memory here, so a failure in reading or drawing has returned
    // before OUT is touched.
    if (!writeOut(output, drawn, reason)) {
        std::fprintf(err, "%s: cannot be written: %s\n", output.c_str(), reason.c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", printSummary(page, naming.summary).c_str());
    return 0;
}
