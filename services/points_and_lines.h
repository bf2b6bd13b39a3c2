// The small pixel helpers every drawing layer shares: a 32-bit coordinate cut
// back to 16 bits, the inclusive point-in-rectangle test, and a line.
#pragma once

#include "kit/kit_types.h"

// A coordinate computed in 32 bits back to the kit's 16.
inline int16 narrow(int32 v) {
    return static_cast<int16>(v);
}
// True when (x, y) lies in r, all four edges inside; both in the same pixels
// (screen, port-local or window).
bool pointInRect(const Rect& r, int16 x, int16 y);
// A line from (x1, y1) to (x2, y2) with the current pen, both ends drawn.
void drawLine(int16 x1, int16 y1, int16 x2, int16 y2);
