// Sections: reading the project, make-prg, print, import.
#include "commands/project_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "codegen/clipper_writer.h"
#include "editor/editor_state.h"
#include "kit/file_replace.h"
#include "print/print_command.h"
#include "print/program_file.h"
#include "print/program_reader.h"
#include "document/project_format.h"
#include "document/project_reader.h"

namespace {

// ---------------------------------------------------------------- reading the project

std::optional<Form> projectOrSay(const std::string& path, std::FILE* err, int& status) {
    const ProjectFile file = readProjectFile(path);
    if (!file.exists) {
        std::fprintf(err, "%s: no such project file\n", path.c_str());
        status = 2; // as every input that cannot be read
        return std::nullopt;
    }
    if (!file.read.form) {
        std::fprintf(err, "%s\n", describeFailure(path, file.read.failure).c_str());
        status = 2;
        return std::nullopt;
    }
    return file.read.form;
}

// The same file by device and inode, so through a link as well.
bool sameFile(const char* a, const char* b) {
    struct stat sa {};
    struct stat sb {};
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

bool looksLikeProject(const std::string& path) {
    // Only a regular file is looked into, opened without waiting: PROGRAM may
    // be anything, and the print command says what is wrong with it. A UTF-8
    // byte order mark before the brace is the project reader's to take.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    static constexpr char mark[] = "\xEF\xBB\xBF";
    char block[65536];
    std::size_t offset = 0; // of the block's first byte in the file
    bool markSoFar = true;  // the bytes so far begin the mark
    int first = -1;         // the first byte that is no blank, -1 none yet
    while (regular && first < 0) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n && first < 0; ++i) {
            const char c = block[i];
            const std::size_t at = offset + static_cast<std::size_t>(i);
            if (markSoFar && at < 3 && c == mark[at]) continue;
            if (markSoFar && at > 0 && at < 3) {
                first = static_cast<unsigned char>(mark[0]); // a mark cut short
                break;
            }
            markSoFar = false;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                first = static_cast<unsigned char>(c);
        }
        offset += static_cast<std::size_t>(n);
    }
    close(fd);
    return first == '{';
}

// ---------------------------------------------------------------- make-prg

int makePrgCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    (void)out;
    if (argc != 4) {
        std::fprintf(err, "Usage: %s make-prg FORM OUT.prg\n", argv[0]);
        return 2;
    }
    int status = 0;
    const std::optional<Form> form = projectOrSay(argv[2], err, status);
    if (!form) return status;
    // A program written over a project would lose the design.
    if (sameFile(argv[2], argv[3])) {
        std::fprintf(err, "%s: is %s itself; the program would replace the project\n", argv[3],
                     argv[2]);
        return 2;
    }
    if (looksLikeProject(argv[3])) {
        std::fprintf(err, "%s: is a project; not written over\n", argv[3]);
        return 2;
    }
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
        std::fprintf(err, "%s: an object's position is invalid; nothing written\n", argv[2]);
        return 2;
    }
    return 1;
}

// ---------------------------------------------------------------- print

// The project's test3.prg, in a directory of its own, printed by the print
// command itself: the page is the one that program prints. Its warnings and
// summary name the project, each warning by the object it is about (counted
// from 1 in drawing order), never the program made for the run.
int printProjectCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    const std::optional<PrintTarget> target = readPrintTarget(argc, argv, "FORM", err);
    if (!target) return 2;
    int status = 0;
    const std::string formPath = argv[2];
    const std::optional<Form> form = projectOrSay(formPath, err, status);
    if (!form) return status;
    if (!target->printer && sameFile(argv[2], target->output.c_str())) {
        std::fprintf(err, "%s: is %s itself; the page would replace the project\n",
                     target->output.c_str(), argv[2]);
        return 2;
    }
    std::error_code error;
    std::string dir = (std::filesystem::temp_directory_path(error) / "rovavororo-XXXXXX").string();
    if (error || mkdtemp(dir.data()) == nullptr) {
        std::fprintf(err, "%s: no room for its program: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    // The program has a call for each object but a circle, in the form's order.
    std::vector<std::size_t> objectOfCall;
    for (std::size_t i = 0; i < form->objects.size(); ++i)
        if (form->objects[i].kind != ObjectKind::circle) objectOfCall.push_back(i);
    const std::string name = formPath.substr(formPath.rfind('/') + 1);
    const ProgramNaming naming{
        "the program of " + formPath, "the program of " + name, [&](std::size_t call, int line) {
            return call < objectOfCall.size()
                       ? formPath + ": object " + std::to_string(objectOfCall[call] + 1)
                       : "the program of " + formPath + ":" + std::to_string(line);
        }};
    const std::string program = dir + "/test3.prg";
    if (writeClipperProgram(*form, program.c_str()) == ProgramWrite::written) {
        // A job is named after the project, as the user knows it.
        status = printProgram(program, *target, name, naming, out, err);
    } else {
        std::fprintf(err, "%s: its program cannot be written\n", argv[2]);
        status = 1;
    }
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
        o.text = call.text.substr(0, textLimit);
        o.lineStyle = style.lineStyle;
        o.fillKind = style.fill;
        o.right = o.left + static_cast<float>(o.text.size()) / o.charsPerInch;
        o.bottom = o.top + static_cast<float>(o.pointSize * inchesPerPoint);
        return o;
    }
    o.right = static_cast<float>(call.right);
    o.bottom = static_cast<float>(call.bottom);
    o.kind =
        call.top == call.bottom || call.left == call.right ? ObjectKind::line : ObjectKind::box;
    const bool known = call.style >= 0 && call.style <= static_cast<int>(LineStyle::pen8);
    o.lineStyle = known ? static_cast<LineStyle>(call.style) : LineStyle::thin;
    o.fillKind = FillKind::none; // the program prints no fill
    return o;
}

} // namespace

int importCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc != 4) {
        std::fprintf(err, "Usage: %s import PROGRAM FORM\n", argv[0]);
        return 2;
    }
    const char* programPath = argv[2];
    const char* formPath = argv[3];
    ProgramFileRead fileRead = readProgramFile(programPath);
    if (const auto* failed = std::get_if<ProgramFileFailure>(&fileRead)) {
        std::fprintf(err, "%s\n", failed->message.c_str());
        return failed->status;
    }
    const ProgramRead read = readPrintProgram(std::get<ProgramFile>(fileRead).bytes);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        std::fprintf(err, "%s\n", describeReadFailure(programPath, *failure).c_str());
        return 2;
    }
    const PrintedPage& page = std::get<PrintedPage>(read);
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
    close(claim);
    const std::string text = writeProjectText(form);
    if (replaceFile(formPath, text.data(), text.size()) != FileReplace::replaced) {
        unlink(formPath);
        std::fprintf(err, "%s: cannot be written\n", formPath);
        return 1;
    }
    std::fprintf(out, "%s: %zu %s", formPath, form.objects.size(),
                 form.objects.size() == 1 ? "object" : "objects");
    if (page.circles == 1)
        std::fprintf(out, "; 1 circle could not be recovered (%s holds only its comment)",
                     programPath);
    else if (page.circles > 1)
        std::fprintf(out, "; %d circles could not be recovered (%s holds only their comments)",
                     page.circles, programPath);
    std::fprintf(out, "\n");
    return 0;
}
