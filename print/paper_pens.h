// How each line style prints: the designer's palette drawn on paper, one
// screen pixel of pen being one point (1/72 in).
#pragma once

enum class PenKind : int {
    none,    // nothing is drawn
    solid,   // one stroke `width` points thick
    doubled, // two 1-point strokes with `gap` points of paper between them
    dashed,  // a 1-point stroke of `dashOn` points inked, `dashOff` blank
};

struct PaperPen {
    PenKind kind = PenKind::solid;
    double width = 1; // points
    double gap = 0;
    double dashOn = 0, dashOff = 0;
};

// The pen of a box outline (isLine false) or of a line in a line style. A box
// of style 0 has no outline, while a line of style 0 is a thin solid one.
PaperPen paperPen(int style, bool isLine);
