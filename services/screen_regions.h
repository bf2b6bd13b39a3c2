// The fixed regions of the editing screen, set once at start-up.
#pragma once

#include "services/services_state.h"

inline Rect& screenRect = servicesState.regions.screenRect;
inline Rect& drawingArea = servicesState.regions.drawingArea;
inline Rect (&toolRect)[5] = servicesState.regions.toolRect; // 1..4 used
inline Rect& paletteRect = servicesState.regions.paletteRect;
inline Rect& statusRect = servicesState.regions.statusRect;
inline Rect& coordRect = servicesState.regions.coordRect;

void setScreenRegions(); // the fixed regions above
