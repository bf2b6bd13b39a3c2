// The program's entry: the options it answers itself (shell/command_line.h);
// without a window, "print" the page a printing program or a project prints
// (print/print_command.h, commands/project_commands.h), "make-prg",
// "import" and "thumbnail"; else the designer, on the project named if there is one.
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/data_files.h"
#include "print/print_command.h"
#include "commands/project_commands.h"
#include "commands/thumbnail_command.h"
#include "shell/command_line.h"
#include "shell/desktop_start.h"
#include "shell/main_loop.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    const auto is = [&](const char* name) { return argc >= 2 && std::strcmp(argv[1], name) == 0; };
    if (is("print"))
        return argc >= 3 && looksLikeProject(argv[2])
                   ? printProjectCommand(argc, argv, stdout, stderr)
                   : printCommand(argc, argv, stdout, stderr);
    if (is("make-prg")) return makePrgCommand(argc, argv, stdout, stderr);
    if (is("import")) return importCommand(argc, argv, stdout, stderr);
    if (is("thumbnail")) return thumbnailCommand(argc, argv, stdout, stderr);
    if (const auto answered = answerCommandLine(argc, argv, stdout, stderr)) return *answered;
    // The data directories, set by the build (packaging/install.cmake).
    kitSetDataDirectories(
        kitProgramDataDirectories(ROVAVO_INSTALLED_DATA, ROVAVO_BUILD_DIR, ROVAVO_BUILD_DATA));
    Session session;
    // From the desktop there is always a project: the file given, the one
    // used last, or a new one; nothing made there is lost.
    const bool desktop = is("--desktop");
    std::string path;
    if (desktop) {
        path = desktopProjectPath(argc == 3 ? argv[2] : nullptr);
        session.shell.refusalsInWindow = true;
    } else if (argc == 2) {
        path = argv[1];
    }
    if (desktop || argc == 2) {
        ProjectOpening opening = beginProject(path);
        if (opening.file.valid()) {
            session.opening = std::move(opening); // read while the window opens
        } else {
            ProjectStart start = finishProject(std::move(opening));
            if (!start.project) {
                std::fprintf(stderr, "%s\n", start.refusal.c_str());
                if (!desktop) return start.status;
                session.startRefusal = start.refusal;
                session.startStatus = start.status;
            }
            session.project = std::move(start.project);
        }
        if (desktop && (session.project || session.opening)) rememberLastProject(path);
    }
    return programMain(session);
}
