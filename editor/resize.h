// Resizing the selected object by one of its corner marks.
#pragma once

#include "editor/editor_state.h"

// Resizes the object (its index) from a corner (1 to 4, as cornerAt gives).
void resizeObject(Editor& editor, int index, int16 corner);
