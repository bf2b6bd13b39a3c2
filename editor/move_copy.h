// Dragging the selected object to a new place, and copying it.
#pragma once

#include "editor/form_objects.h"

void dragObject(FormObject* object, int16 mode, int16 x, int16 y);
void duplicateSelected();
void copySelected();
