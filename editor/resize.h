// Resizing the selected object by one of its corner marks.
#pragma once

#include "editor/editor_state.h"
#include "editor/selection.h"

// Resizes the object (its index) from a corner, as cornerAt gives it.
void resizeObject(Editor& editor, int index, Corner corner);
