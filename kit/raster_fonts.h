// The font record behind the kit's opaque KitFont, shared by the text code and
// the tables tools/font_convert writes at build time. Bitmap glyphs sit side by
// side in one strip (cellHeight rows, bit 7 of a byte leftmost) and glyph i runs
// from column offsets[i] to offsets[i + 1]; stroke glyphs are runs of (x, y)
// points in font units, a pen lift marked by penUp, glyph i from points
// strokeOffsets[i] to strokeOffsets[i + 1].
#pragma once

#include <cstdint>

#include "kit/kit_types.h"

using int8 = std::int8_t;

struct KitFont {
    const char* name;
    bool stroke;
    int16 firstChar;
    int16 charCount;
    // bitmap fonts
    int16 cellWidth;
    int16 cellHeight;
    int16 baseline; // row of the base line, from the top row 0
    int16 lineSpacing;
    int16 spaceWidth;    // advance of a blank glyph in proportional spacing
    int16 stripRowBytes; // bytes in one strip row
    const uint8* strip;
    const uint16* offsets;
    const uint8* inkLeft;  // first inked column of each glyph
    const uint8* inkWidth; // inked columns of each glyph, 0 when blank
    // stroke fonts: unitsTop..unitsBottom is the height a cell scales to,
    // unitsWidth the width of the widest capital or digit
    int16 unitsTop;
    int16 unitsBaseline;
    int16 unitsBottom;
    int16 unitsWidth;
    const int8* points; // x, y pairs
    const uint16* strokeOffsets;
    const int8* leftBearing;
    const int8* rightBearing;
};

constexpr int8 penUp = -128;

extern const KitFont kitBuiltinFont;
extern const KitFont kitBuiltinSymbols; // the kit's own symbols, in KitSymbol order
extern const KitFont kitSys5x8Font;
extern const KitFont kitRomanTriplexFont;
