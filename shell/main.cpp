// The program's entry: the options it answers itself (shell/command_line.h),
// else the designer, which no other argument changes.
#include "kit/data_files.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    if (const auto answered = answerCommandLine(argc, argv, stdout, stderr)) return *answered;
    // The data directories, set by the build (CMakeLists.txt).
    kitSetDataDirectories(
        kitProgramDataDirectories(ROVAVO_INSTALLED_DATA, ROVAVO_BUILD_DIR, ROVAVO_BUILD_DATA));
    Session session;
    return programMain(session);
}
