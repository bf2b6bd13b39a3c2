// The fixed screen regions.
#include "services/screen_regions.h"

// Set again by start-up; the values are fixed, so they stand from the start.
Rect screenRect = {0, 0, 639, 479};
Rect drawingArea = {51, 21, 639, 458};
Rect toolRect[5] = {{}, {0, 21, 49, 69}, {0, 71, 49, 119}, {0, 121, 49, 169}, {0, 171, 49, 219}};
Rect paletteRect = {0, 304, 49, 458};
Rect statusRect = {51, 460, 501, 479};
Rect coordRect = {500, 460, 639, 479};

void setScreenRegions() {
    screenRect = {0, 0, 639, 479};
    drawingArea = {51, 21, 639, 458};
    toolRect[0] = {};
    toolRect[1] = {0, 21, 49, 69};
    toolRect[2] = {0, 71, 49, 119};
    toolRect[3] = {0, 121, 49, 169};
    toolRect[4] = {0, 171, 49, 219};
    paletteRect = {0, 304, 49, 458};
    statusRect = {51, 460, 501, 479};
    coordRect = {500, 460, 639, 479};
}

void screenRegionsReset() {
    setScreenRegions();
}
