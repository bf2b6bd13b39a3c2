// The shell's state and its reset, and every folder's state back to its start
// values, so scenarios can run the whole program one after another in one
// process.
#include "dialogs/dialog_layouts.h"
#include "kit/kit.h"
#include "menus/menus_state.h"
#include "services/screen_look.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"

ShellState shellState;

void shellReset() {
    shellState = ShellState{};
}

void resetProgramState() {
    kitReset();
    resetScreenLook();
    resetDialogLayouts();
    menusReset();
    shellReset();
}
