// The program's entry: the designer, or with "print" the page a printing
// program prints (print/print_command.h), without a window.
#include <cstdio>
#include <cstring>

#include "print/print_command.h"
#include "shell/main_loop.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "print") == 0)
        return printCommand(argc, argv, stdout, stderr);
    Session session;
    return programMain(session);
}
