// Index to 32-bit pixel conversion for the window backend.
#include "kit/frame_convert.h"

#include <cstddef>

uint32 frameColour(const uint16 (*palette)[3], int index) {
    const uint16* rgb = palette[index & 15];
    return 0xFF000000u | (uint32{static_cast<uint8>(rgb[0] >> 8)} << 16) |
           (uint32{static_cast<uint8>(rgb[1] >> 8)} << 8) | static_cast<uint8>(rgb[2] >> 8);
}

void frameConvertRows(const uint8* pixels, uint32* argb, int width, int y0, int y1,
                      const uint16 (*palette)[3]) {
    for (size_t i = size_t(y0) * width; i < size_t(y1) * width; ++i)
        argb[i] = frameColour(palette, pixels[i]);
}
