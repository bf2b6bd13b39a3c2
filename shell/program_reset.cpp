// The shell's state and its reset, and every folder's state back to its start
// values, so scenarios can run the whole program one after another in one
// process.
#include "dialogs/dialog_layouts.h"
#include "kit/kit.h"
#include "services/screen_look.h"
#include "shell/main_loop.h"

void resetProgramState() {
    kitReset();
    resetScreenLook();
    resetDialogLayouts();
}
