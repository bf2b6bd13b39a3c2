// What the kit's own parts share and the program never sees: the raster core's
// screen state as the platform side presents it, and the raster reset.
#pragma once

#include "kit/kit_types.h"

// Grows whenever a pixel of the screen bitmap or a colour register changes,
// so a backend can tell that there is something new to present.
uint32 kitScreenGeneration();
// The 16 colour registers as (red, green, blue) 16-bit components.
const uint16 (*kitPaletteRegisters())[3];
// The VGA's 16 standard colours into the registers.
void kitLoadStandardPalette();
// A width x height picture as an 8-bit RGB PNG file, from rows of (red, green,
// blue) bytes, or from colour indices through the current registers; 0 = written.
int16 kitWriteRgbPng(const char* path, int width, int height, const uint8* rgb);
int16 kitWriteIndexedPng(const char* path, int width, int height, const uint8* indices);
// Ports, pen state, dashes, palette, pending error and the bitmap back to start
// (the reference drawing off).
void kitRasterReset();
// On: stroke text and ovals are drawn the plain way, every glyph point rounded
// and every pattern row built where it is drawn, as before their fast paths.
// Tests and benchmarks compare the two in one process; the pixels must agree.
void kitSetReferenceDrawing(bool on);
