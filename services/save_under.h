// The one save-under buffer: the screen pixels under the open pull-down menu
// or dialog box, so that closing it puts the screen back. Only one of them is
// open at a time, so one save and one restore serve both. The buffer is
// screenLook.saveUnder.
#pragma once

#include "services/screen_look.h"

// Allocates size bytes as the buffer, replacing any earlier one; false (and no
// buffer) when size is not positive or there is no memory.
bool allocateSaveUnderBuffer(int32 size);
// Reads the pixels of area (port-local) into the buffer and remembers where
// they came from; false, with nothing held, when they do not fit.
bool saveUnder(const Rect& area);
// Writes back what saveUnder took, where it took it, in replace mode; nothing
// when nothing is held. Afterwards nothing is held.
void restoreUnder();
