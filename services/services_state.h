// What the services hold for every layer, in one record with its start values,
// and the reset that puts it back. Code refers to the parts by their names
// (colours, padUnit, screenRect, saveUnderBuffer, currentEvent, ...), which the
// services' headers bind to the fields here.
#pragma once

#include "kit/kit.h"

// The four colours of menus, boxes and bevel frames; these are the 16-colour
// display's, chooseColourScheme picks them by the display's colours.
struct ColourScheme {
    int16 fillColour = 9;
    int16 textColour = 15;
    int16 lightEdge = 13;
    int16 darkEdge = 12;
};

// The fixed regions of the editing screen (set once at start-up).
struct ScreenRegions {
    Rect screenRect = {0, 0, 639, 479};
    Rect drawingArea = {51, 21, 639, 458};
    Rect toolRect[5] = {
        {}, {0, 21, 49, 69}, {0, 71, 49, 119}, {0, 121, 49, 169}, {0, 171, 49, 219}};
    Rect paletteRect = {0, 304, 49, 458};
    Rect statusRect = {51, 460, 501, 479};
    Rect coordRect = {500, 460, 639, 479};
};

struct ServicesState {
    // event source
    Event currentEvent;
    int16 normalCursorShape = kitCursorArrow;
    int16 doubleClickTicks = 10;
    // colours and layout; the metrics are the built-in 8 x 8 font's, so that
    // frames drawn before the menu bar measures the font see sensible ones
    ColourScheme colours;
    int16 fontHeight = 8, fontWidth = 8, padUnit = 1, halfCharWidth = 4, leadUnit = 2,
          barHeight = 18, itemHeight = 14;
    int32 scaleXPercent = 66, scaleYPercent = 72;
    ScreenRegions regions;
    // the save-under buffer and whether it holds pixels, from where
    uint8* saveUnderBuffer = nullptr;
    int32 saveUnderSize = 0;
    bool saveUnderHeld = false;
    Rect saveUnderArea;
};

extern ServicesState servicesState;

// Back to the start values; frees the save-under buffer.
void servicesReset();
