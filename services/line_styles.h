// The line styles of the palette, as one table that the screen's drawing and
// the printed page both read: how each style draws a box's outline, a line
// and a circle's outline, and how wide its pen is.
#pragma once

#include "kit/kit_types.h"

enum class StrokeKind : int16 {
    none,    // nothing drawn
    solid,   // one stroke of the pen's width
    doubled, // two 1-pixel strokes with doubledGapPixels between them
    dashed,  // a 1-pixel stroke, dashOnPixels inked and dashOffPixels blank
};

struct LineStyleLook {
    StrokeKind box = StrokeKind::solid;
    StrokeKind line = StrokeKind::solid;
    StrokeKind circle = StrokeKind::solid;
    int16 penWidth = 1; // pixels on the screen, points on paper
};

// Between the two strokes of a double outline or line.
constexpr int16 doubledGapPixels = 1;
// The kit's dash style 5.
constexpr int16 dashOnPixels = 2, dashOffPixels = 1;

// Any value: 0 to 11 as the palette has them (4 is plain thin), every other
// value thin and solid.
LineStyleLook lineStyleLook(int style);
