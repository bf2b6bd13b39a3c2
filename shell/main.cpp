// The program's entry: the options it answers itself (shell/command_line.h),
// with "print" the page a printing program prints (print/print_command.h),
// without a window, else the designer, which no other argument changes.
#include <cstdio>
#include <cstring>

#include "kit/data_files.h"
#include "print/print_command.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "print") == 0)
        return printCommand(argc, argv, stdout, stderr);
    if (const auto answered = answerCommandLine(argc, argv, stdout, stderr)) return *answered;
    // The data directories, set by the build (packaging/install.cmake).
    kitSetDataDirectories(
        kitProgramDataDirectories(ROVAVO_INSTALLED_DATA, ROVAVO_BUILD_DIR, ROVAVO_BUILD_DATA));
    Session session;
    return programMain(session);
}
