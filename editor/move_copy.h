// Dragging the selected object to a new place, and copying it.
#pragma once

#include "editor/editor_state.h"

enum class DragMode : int16 { move = 1, copy = 2 };

// Follows the pointer with the outline of the object (its index) from a
// screen point until a left press drops it or a right press cancels. True
// when dropped.
bool dragObject(Editor& editor, int object, DragMode mode, Point screen);
// Appends a copy of the selection and selects it; false when nothing is
// selected.
bool duplicateSelected(Editor& editor);
void copySelected(Editor& editor);
