// Small shared screen services: tick delay, beep, layout scaling, bevel frames,
// the framed box and discarding pending input.
#pragma once

#include "kit/kit_types.h"

void waitTicks(int16 n);
void beep();
int16 scaleX(int16 v);
int16 scaleY(int16 v);
void drawRaisedFrame(const Rect* r);
void eraseFrame(const Rect* r);
void drawBox(const Rect* r);
void flushEvents();
// Fills the current port's whole rectangle with colour 0 through the pattern
// and raster operation in effect; the pen colour is kept.
void clearPort();
void servicesReset();
