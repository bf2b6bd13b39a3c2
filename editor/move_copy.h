// Dragging the selected object to a new place, and copying it.
#pragma once

#include "editor/form_objects.h"

constexpr int16 dragMove = 1;
constexpr int16 dragCopy = 2;

// Follows the pointer with the object's outline from screen (x, y) until a
// left press drops it or a right press cancels. 1 when dropped.
int16 dragObject(FormObject* object, int16 mode, int16 x, int16 y);
// Appends a copy of the selection and selects it; the copy, or null when
// nothing is selected or its text could not be copied.
FormObject* duplicateSelected();
void copySelected();
