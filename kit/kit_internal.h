// What the kit's own parts share and the program never sees: the raster core's
// screen state as the platform side presents it, and the raster reset.
#pragma once

#include "kit/kit_types.h"

// Grows whenever a pixel of the screen bitmap or a colour register changes,
// so a backend can tell that there is something new to present.
uint32 kitScreenGeneration();
// The 16 colour registers as (red, green, blue) 16-bit components.
const uint16 (*kitPaletteRegisters())[3];
// Ports, pen state, dashes, palette, pending error and the bitmap back to start.
void kitRasterReset();
