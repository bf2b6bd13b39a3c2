// A port of the calling thread's own, for threads that draw parts of one
// picture side by side: each draws through its own port record (its clip, pen
// and text state), while the kit's current port stays the one of the program.
#pragma once

#include "kit/kit.h"

// From now on this thread's drawing goes through `port`, and kitSetPort(nullptr)
// on this thread comes back to it; nullptr: back to the kit's current port.
// The record must outlive its use.
void kitUseThreadPort(KitPort* port);
