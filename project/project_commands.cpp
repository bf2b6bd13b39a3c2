// Sections: reading the project, make-prg, print, import.
#include "project/project_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "codegen/clipper_writer.h"
#include "editor/editor_state.h"
#include "kit/file_replace.h"
#include "print/print_command.h"
#include "print/program_reader.h"
#include "project/project_format.h"
#include "project/project_reader.h"

namespace {

// ---------------------------------------------------------------- reading the project

std::optional<Form> projectOrSay(const std::string& path, std::FILE* err, int& status) {
    // The two failures get different exit statuses: 1 for a file that is not there, 2 for one that
    // is there but does not read as a project. On success status keeps the caller's value, so
    // callers set it to 0 first and return it only when no form comes back.
    const ProjectFile file = readProjectFile(path);
    if (!file.exists) {
        std::fprintf(err, "%s: no such project file\n", path.c_str());
        status = 1;
        return std::nullopt;
    }
    if (!file.read.form) {
        std::fprintf(err, "%s\n", describeFailure(path, file.read.failure).c_str());
        status = 2;
        return std::nullopt;
    }
    return file.read.form;
}

} // namespace

// Decides by the first byte that is not a space, tab, CR or LF, without parsing further: "\r\n {"
// counts as a project, "* comment" does not. An empty or blank file ends the loop with EOF and
// gives false, as does a file that cannot be opened.
bool looksLikeProject(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    int c = 0;
    while ((c = std::fgetc(f)) == ' ' || c == '\t' || c == '\r' || c == '\n') {
    }
    std::fclose(f);
    return c == '{';
}

// ---------------------------------------------------------------- make-prg

int makePrgCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    (void)out;
    // The count includes the program's name and the command word, so 4 means exactly two file
    // names.
    if (argc != 4) {
        std::fprintf(err, "usage: %s make-prg FORM OUT.prg\n", argv[0]);
        return 2;
    }
    int status = 0;
    const std::optional<Form> form = projectOrSay(argv[2], err, status);
    if (!form) return status;
    switch (writeClipperProgram(*form, argv[3])) {
    case ProgramWrite::written:
        return 0;
    case ProgramWrite::cannotCreate:
        std::fprintf(err, "%s: cannot be created\n", argv[3]);
        return 1;
    case ProgramWrite::cannotWrite:
        std::fprintf(err, "%s: cannot be written\n", argv[3]);
        return 1;
    case ProgramWrite::positionNotFinite:
        // This message names the project, not the output file, because the cause lies in the
        // design; it shares status 2 with an unreadable project, while trouble with the output
        // file gives 1.
        std::fprintf(err, "%s: an object's position is invalid; nothing written\n", argv[2]);
        return 2;
    }
    // Reached only if the writer returns a value that no case names; it counts as a failure, not
    // as a written program.
    return 1;
}

// ---------------------------------------------------------------- print

// The project's test3.prg, in a directory of its own, printed by the print
// command itself: the page is the one that program prints, and the summary
// names test3.prg as it does there.
int printProjectCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc != 4) {
        std::fprintf(err, "usage: %s print FORM OUT.pdf|OUT.png\n", argv[0]);
        return 2;
    }
    int status = 0;
    const std::optional<Form> form = projectOrSay(argv[2], err, status);
    if (!form) return status;
    std::error_code error;
    // mkdtemp replaces the six X's in place, so the path has to be a string of our own that can be
    // written to. The directory is new for each run, which lets two runs use the same program name
    // without meeting.
    std::string dir = (std::filesystem::temp_directory_path(error) / "rovavororo-XXXXXX").string();
    if (error || mkdtemp(dir.data()) == nullptr) {
        std::fprintf(err, "%s: no room for its program: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    std::string program = dir + "/" + programFileName;
    if (writeClipperProgram(*form, program.c_str()) == ProgramWrite::written) {
        // Laid out like a real command line, with a closing null that the count of 4 leaves out.
        // The print command sees the generated program where the user gave the project, and the
        // user's own output name.
        char* printArgs[] = {argv[0], argv[1], program.data(), argv[3], nullptr};
        status = printCommand(4, printArgs, out, err);
    } else {
        std::fprintf(err, "%s: its program cannot be written\n", argv[2]);
        status = 1;
    }
    // Runs after printing, since the print command reads the program from this directory, and also
    // when writing the program failed. A failed removal does not change the status returned.
    std::filesystem::remove_all(dir, error);
    return status;
}

// ---------------------------------------------------------------- import

namespace {

// What a program keeps of an object; the rest is as a new object of the
// editor's start style has it.
FormObject objectOf(const PageCall& call) {
    const NewObjectStyle style;
    FormObject o;
    o.left = static_cast<float>(call.left);
    o.top = static_cast<float>(call.top);
    o.charsPerInch = style.defaultCharsPerInch;
    o.pointSize = style.defaultPointSize;
    if (call.kind == PageCallKind::text) {
        o.kind = ObjectKind::text;
        // Text past textLimit is cut off here, and the width below is worked out from the
        // shortened text.
        o.text = call.text.substr(0, textLimit);
        o.lineStyle = style.lineStyle;
        o.fillKind = style.fill;
        // The program gives text no right or bottom edge, so both come from the default font. At
        // 10 characters per inch, 20 characters starting at 1 end at 1 + 20 / 10 = 3.
        o.right = o.left + static_cast<float>(o.text.size()) / o.charsPerInch;
        o.bottom = o.top + static_cast<float>(o.pointSize * inchesPerPoint);
        return o;
    }
    o.right = static_cast<float>(call.right);
    o.bottom = static_cast<float>(call.bottom);
    // A call with no height or no width becomes a line: top 2 and bottom 2 give a horizontal one,
    // left 5 and right 5 a vertical one. The call's own values are compared, before they are
    // narrowed to float.
    o.kind =
        call.top == call.bottom || call.left == call.right ? ObjectKind::line : ObjectKind::box;
    // The style is a plain number from the program, so its range is checked before the cast; a
    // negative one or one above pen8 falls back to thin.
    const bool known = call.style >= 0 && call.style <= static_cast<int>(LineStyle::pen8);
    o.lineStyle = known ? static_cast<LineStyle>(call.style) : LineStyle::thin;
    o.fillKind = FillKind::none; // the program prints no fill
    return o;
}

bool readAll(const char* path, std::string& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char chunk[65536];
    std::size_t n = 0;
    // Reading stops soon after the limit is passed, so a huge file is not taken in whole; bytes
    // may then exceed the limit by up to one chunk, and the check below refuses it.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= projectSizeLimit)
        bytes.append(chunk, n);
    const bool ok = std::ferror(f) == 0 && bytes.size() <= projectSizeLimit;
    std::fclose(f);
    return ok;
}

} // namespace

int importCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc != 4) {
        std::fprintf(err, "usage: %s import PROGRAM FORM\n", argv[0]);
        return 2;
    }
    const char* programPath = argv[2];
    const char* formPath = argv[3];
    std::string bytes;
    // A file over the limit fails without any system error, so errno is cleared first: a value
    // still 0 after readAll selects the message about size.
    errno = 0;
    if (!readAll(programPath, bytes)) {
        const int error = errno;
        std::fprintf(err, "%s: cannot be read: %s\n", programPath,
                     error != 0 ? std::strerror(error) : "larger than 64 MB");
        return 1;
    }
    PrintedPage page;
    ReadFailure failure;
    if (!readPrintProgram(bytes.data(), bytes.size(), page, failure)) {
        std::fprintf(err, "%s:%d: %s\n", programPath, failure.line, failure.message.c_str());
        return 2;
    }
    Form form;
    form.orientation = page.landscape ? Orientation::landscape : Orientation::portrait;
    for (const PageCall& call : page.calls)
        form.objects.push_back(objectOf(call));
    // The name is claimed first, so that a file made meanwhile is not written over.
    const int claim = open(formPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (claim < 0) {
        const int error = errno;
        if (error == EEXIST) {
            std::fprintf(err, "%s: exists already; not written over\n", formPath);
            return 2;
        }
        std::fprintf(err, "%s: cannot be created: %s\n", formPath, std::strerror(error));
        return 1;
    }
    // The descriptor was needed only to create the name. The file stays empty until replaceFile
    // puts the text there.
    close(claim);
    const std::string text = writeProjectText(form);
    if (replaceFile(formPath, text.data(), text.size()) != FileReplace::replaced) {
        // Takes back the empty file made by the claim; left behind, it would make the next try
        // fail with "exists already".
        unlink(formPath);
        std::fprintf(err, "%s: cannot be written\n", formPath);
        return 1;
    }
    std::fprintf(out, "%s: %zu objects", formPath, form.objects.size());
    // Circles are counted but have no object in the form, so the loss is told beside the number of
    // objects. The import still ends with 0.
    if (page.circles == 1)
        std::fprintf(out, "; 1 circle could not be recovered (%s holds only its comment)",
                     programPath);
    else if (page.circles > 1)
        std::fprintf(out, "; %d circles could not be recovered (%s holds only their comments)",
                     page.circles, programPath);
    std::fprintf(out, "\n");
    return 0;
}
