// What the services set up once at start-up and every layer reads: the
// colour scheme, the layout metrics, the screen regions and the pointer
// settings. One record, reached by its name
// (screenLook.colours.fillColour, screenLook.metrics.padUnit, ...), with its
// start values and the reset that puts them back.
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

// The built-in font's cell and the spacings derived from it (padUnit is also
// the bevel thickness), and the percentages that turn dialog layout units into
// pixels. The start values are the built-in 8 x 8 font's, so that frames drawn
// before the menu bar measures the font see sensible ones.
struct LayoutMetrics {
    int16 fontHeight = 8;
    int16 fontWidth = 8;
    int16 padUnit = 1;
    int16 halfCharWidth = 4;
    int16 leadUnit = 2;
    int16 barHeight = 18;
    int16 itemHeight = 14;
    int32 scaleXPercent = 66;
    int32 scaleYPercent = 72;
};

// The fixed regions of the editing screen, in screen pixels.
struct ScreenRegions {
    Rect screenRect = {0, 0, 639, 479};
    Rect drawingArea = {51, 21, 639, 458};
    Rect toolRect[5] = {
        {}, {0, 21, 49, 69}, {0, 71, 49, 119}, {0, 121, 49, 169}, {0, 171, 49, 219}}; // 1..4 used
    Rect paletteRect = {0, 304, 49, 458};
    Rect statusRect = {51, 460, 501, 479};
    Rect coordRect = {500, 460, 639, 479};
};

// The normal cursor shape that busy shapes return to, and the double-click
// interval in timer ticks.
struct PointerSettings {
    int16 normalCursorShape = kitCursorArrow;
    int16 doubleClickTicks = 10;
};

struct ScreenLook {
    ColourScheme colours;
    LayoutMetrics metrics;
    ScreenRegions regions;
    PointerSettings pointer;
};

extern ScreenLook screenLook;

// Back to the start values.
void resetScreenLook();
