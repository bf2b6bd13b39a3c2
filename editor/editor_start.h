// The editor's start at start-up: its state and its first drawing.
#pragma once

#include "editor/editor_state.h"

// Portrait page, start styles, empty form; the palette, tool box, page frame
// and grid drawn, the cursor shown.
void startEditor(Editor& editor);
