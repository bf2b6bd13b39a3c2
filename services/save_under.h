// The one save-under buffer: the screen pixels under the open pull-down menu
// or dialog box, so that closing it puts the screen back. Only one of them is
// open at a time, so one save and one restore serve both. The run's session
// owns the buffer and hands it to the menus and the boxes.
#pragma once

#include <cstdlib>
#include <memory>

#include "kit/kit_types.h"

struct FreedBytes {
    void operator()(uint8* bytes) const { std::free(bytes); }
};

// The pixels, and whether (and from where) it holds them.
struct SaveUnderBuffer {
    std::unique_ptr<uint8, FreedBytes> buffer; // from malloc, allocated once at start-up
    int32 size = 0;
    bool held = false;
    Rect area;
};

// Allocates size bytes as the buffer, replacing any earlier one; false (and no
// buffer) when size is not positive or there is no memory.
bool allocateSaveUnderBuffer(SaveUnderBuffer& saved, int32 size);
// Reads the pixels of area (port-local) into the buffer and remembers where
// they came from; false, with nothing held, when they do not fit.
bool saveUnder(SaveUnderBuffer& saved, const Rect& area);
// Writes back what saveUnder took, where it took it, in replace mode; nothing
// when nothing is held. Afterwards nothing is held.
void restoreUnder(SaveUnderBuffer& saved);
