// The point test and the line, on the kit's operations.
#include "services/points_and_lines.h"

#include "kit/kit.h"

bool pointInRect(const Rect& r, int16 x, int16 y) {
    const Point p = {x, y};
    return kitPointInRect(&p, &r) != 0;
}

void drawLine(int16 x1, int16 y1, int16 x2, int16 y2) {
    kitMoveTo(x1, y1);
    kitLineTo(x2, y2);
}
