// The line styles on paper, from the palette: 0 none for a box and thin for a
// line, 1 and 4 thin, 2 double, 3 dashed 2 on and 1 off, 5 to 11 pens of 2 to
// 8 points; any other value draws thin, as the screen draws it.
#include "print/paper_pens.h"

PaperPen paperPen(int style, bool isLine) {
    PaperPen pen;
    if (style == 0 && !isLine) {
        pen.kind = PenKind::none;
    } else if (style == 2) {
        // A box's inner outline stands 2 pixels inside the outer one and a
        // line's two strokes one pixel either side of it: 1 pixel between.
        pen.kind = PenKind::doubled;
        pen.gap = 1;
    } else if (style == 3) {
        pen.kind = PenKind::dashed;
        pen.dashOn = 2;
        pen.dashOff = 1;
    } else if (style >= 5 && style <= 11) {
        pen.width = style - 3;
    }
    return pen;
}
