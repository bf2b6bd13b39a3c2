// The program's entry: no argument changes what it does.
#include "shell/main_loop.h"

int main() {
    return programMain();
}
