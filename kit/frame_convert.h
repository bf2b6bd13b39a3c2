// Turning the screen's colour indices into the 32-bit pixels a window shows,
// for the window backend (kept apart from it so benchmarks can drive it alone).
// x86 processors look up sixteen pixels at once with byte shuffles on the
// colours' byte planes; elsewhere a table of every pair of colours gives two
// pixels a look-up and one 8-byte store.
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

// 0xAARRGGBB of one colour register (16-bit components, the high byte kept).
uint32 frameColour(const uint16 (*palette)[3], int index);

struct FrameColours {
    uint32 single[16];
    std::uint64_t pairs[256]; // index: left pixel | right pixel << 4
    uint8 planes[4][16];      // byte k of each colour as it lies in memory
};
// The table of 16 colours already in the window's pixel format.
void frameColourTable(const uint32 colours[16], FrameColours* table);
// Rows y0..y1-1 of a width-wide index picture into `out` (same width); only
// the low four bits of an index count.
void frameConvertRows(const uint8* pixels, uint32* out, int width, int y0, int y1,
                      const FrameColours& table);
