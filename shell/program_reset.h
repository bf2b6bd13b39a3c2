// Every folder's state back to its start values.
#pragma once

// For runs of the whole program one after another in one process (tests):
// the kit, the screen look and the dialog layouts as before start-up.
void resetProgramState();
