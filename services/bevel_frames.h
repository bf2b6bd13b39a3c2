// The raised bevel frame of menus and boxes, its eraser, and the filled box
// with a raised frame. Their geometry and colours are part of the look.
#pragma once

#include "kit/kit_types.h"

// The light top and left edges of a frame p pixels thick in the current pen,
// one line per pixel, each one pixel shorter than the last so the corners are
// mitred.
void bevelLines(const Rect* r, int16 p);
void drawRaisedFrame(const Rect* r);
void eraseFrame(const Rect* r);
void drawBox(const Rect* r);
