// The fixed regions of the editing screen, set once at start-up.
#pragma once

#include "kit/kit.h"

extern Rect screenRect;
extern Rect drawingArea;
extern Rect toolRect[5]; // 1..4 used
extern Rect paletteRect;
extern Rect statusRect;
extern Rect coordRect;

void setScreenRegions(); // the fixed regions above
void screenRegionsReset();
