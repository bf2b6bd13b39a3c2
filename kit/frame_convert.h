// Turning the screen's colour indices into the 32-bit pixels a window shows,
// for the window backend (kept apart from it so benchmarks can drive it alone).
#pragma once

#include "kit/kit_types.h"

// 0xAARRGGBB of one colour register (16-bit components, the high byte kept).
uint32 frameColour(const uint16 (*palette)[3], int index);
// Rows y0..y1-1 of a width-wide index picture into `argb` (same width).
void frameConvertRows(const uint8* pixels, uint32* argb, int width, int y0, int y1,
                      const uint16 (*palette)[3]);
