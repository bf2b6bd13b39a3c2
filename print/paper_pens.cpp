// The line styles on paper: the screen's strokes, pixels read as points.
#include "print/paper_pens.h"

PaperPen paperPen(int style, bool isLine) {
    const LineStyleLook look = lineStyleLook(style);
    PaperPen pen;
    pen.kind = isLine ? look.line : look.box;
    pen.width = look.penWidth;
    // A box's inner outline stands 2 pixels inside the outer one and a line's
    // two strokes one pixel either side of it: 1 pixel between.
    pen.gap = doubledGapPixels;
    pen.dashOn = dashOnPixels;
    pen.dashOff = dashOffPixels;
    return pen;
}
