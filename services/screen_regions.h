// The fixed regions of the editing screen, set once at start-up, and the
// screen port that start-up holds for the main loop and the editor.
#pragma once

#include "kit/kit.h"

extern Rect screenRect;
extern Rect drawingArea;
extern Rect toolRect[5]; // 1..4 used
extern Rect paletteRect;
extern Rect statusRect;
extern Rect coordRect;

extern KitPort* screenPort;

void setScreenRegions(); // the fixed regions above
void screenRegionsReset();
