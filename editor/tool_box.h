// The tool box: the buttons that choose what a press on the paper draws.
#pragma once

#include "editor/editor_state.h"

// The tool chosen and its button lit (the icons show the current line style);
// the selection goes.
void selectTool(Editor& editor, Tool tool);
