// Every folder's records reached by name back to their start values; what a
// run changes lives in its session, which each run makes afresh.
#include "shell/program_reset.h"

#include "dialogs/dialog_layouts.h"
#include "kit/kit.h"
#include "services/screen_look.h"

void resetProgramState() {
    kitReset();
    resetScreenLook();
    resetDialogLayouts();
}
