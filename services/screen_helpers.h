// Small shared screen services: tick delay, beep, layout scaling, bevel frames,
// the framed box and discarding pending input.
#pragma once

#include "kit/kit_types.h"

// A coordinate computed in 32 bits back to the kit's 16.
inline int16 narrow(int32 v) {
    return static_cast<int16>(v);
}
void waitTicks(int16 n);
void beep();
int16 scaleX(int16 v);
int16 scaleY(int16 v);
// A line from (x1, y1) to (x2, y2) with the current pen, both ends drawn.
void drawLine(int16 x1, int16 y1, int16 x2, int16 y2);
// The light top and left edges of a frame p pixels thick in the current pen,
// one line per pixel, each one pixel shorter than the last so the corners are
// mitred.
void bevelLines(const Rect* r, int16 p);
void drawRaisedFrame(const Rect* r);
void eraseFrame(const Rect* r);
void drawBox(const Rect* r);
void flushEvents();
// Fills the current port's whole rectangle with colour 0; the port's settings
// are kept. Always solid and in replace mode:
// the editor calls it in the middle of exclusive-or drawing, where a colour-0
// fill would otherwise change nothing.
void clearPort();
// The current port over r with both edges included: its local (0, 0) at r's
// top left, (r.right - r.left + 1) x (r.bottom - r.top + 1) pixels.
void coverRect(const Rect& r);
// The current port over the whole screen.
void coverScreen();
// True when (x, y) lies in r, all four edges inside.
bool pointInRect(const Rect& r, int16 x, int16 y);
