// How each line style prints: the palette's table (services/line_styles.h)
// drawn on paper, one screen pixel of pen being one point (1/72 in).
#pragma once

#include "services/line_styles.h"

struct PaperPen {
    StrokeKind kind = StrokeKind::solid;
    double width = 1; // points
    double gap = 0;   // between the strokes of a doubled pen
    double dashOn = 0, dashOff = 0;
};

// The pen of a box outline (isLine false) or of a line in a line style. A box
// of style 0 has no outline, while a line of style 0 is a thin solid one.
PaperPen paperPen(int style, bool isLine);
