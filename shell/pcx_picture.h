// The PCX title picture: header and palette, and decoding onto the screen.
#pragma once

#include "kit/kit_types.h"

struct PcxPalette {
    uint16 rgb[256][3];
};

int16 readPcxPalette(const char* fileName, uint8 header[128], PcxPalette* palette);
int16 showPcxFile(const char* fileName, const Rect* destRect);
