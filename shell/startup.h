// Start-up in text mode and graphics mode, the fixed screen regions, the colour
// scheme, the layout scale factors and the one save-under buffer.
#pragma once

#include "kit/kit.h"

struct ColourScheme {
    int16 fillColour = 9;
    int16 textColour = 15;
    int16 lightEdge = 13;
    int16 darkEdge = 12;
};

extern ColourScheme colours;
extern int32 scaleXPercent;
extern int32 scaleYPercent;
extern int16 inputDevice;
extern int16 normalCursorShape;
extern int16 doubleClickTicks;

extern Rect screenRect;
extern Rect drawingArea;
extern Rect toolRect[5]; // 1..4 used
extern Rect paletteRect;
extern Rect statusRect;
extern Rect coordRect;

extern uint8* saveUnderBuffer;
extern int32 saveUnderSize;

void startUp();
void setScreenRegions(); // the fixed regions above
void allocateSaveUnder();
