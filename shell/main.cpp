// The program's entry: no argument changes what it does.
#include "shell/main_loop.h"
#include "shell/session.h"

int main() {
    Session session;
    return programMain(session);
}
