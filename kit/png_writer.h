// The one PNG writer: a picture of 8-bit RGB rows as the bytes of a PNG file,
// the screen's and the printed page's alike.
#pragma once

#include <functional>
#include <string>

#include "kit/kit_types.h"

// Fills rgb, width x 3 bytes, with row y of the picture (0 the top).
using PngRows = std::function<void(int y, uint8* rgb)>;

// False when libpng fails or the size is empty; dotsPerInch > 0 is recorded
// in the file (pHYs) so that a printer knows the picture's size on paper.
bool kitEncodeRgbPng(int width, int height, const PngRows& rows, double dotsPerInch,
                     std::string& png);
