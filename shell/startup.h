// Start-up in text mode and graphics mode: the device checks, the graphics
// screen, the title picture, the colour registers and the fixed screen, then
// the editor's start; and the one save-under buffer's allocation. The chosen
// pointing device goes to shellState.inputDevice.
#pragma once

#include "kit/kit_types.h"
#include "shell/shell_state.h"

struct Editor;

void startUp(Editor& editor);
void allocateSaveUnder();
